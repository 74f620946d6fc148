#pragma once
// Where the dictionary reader and writer report progress: a progress window implements it.
// processEvents runs pending window events, so other commands may run (and change the list)
// while a load or save waits in it.
namespace tv {

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void setRange(int minimum, int maximum) = 0;
    virtual void setPosition(int position) = 0;
    virtual void processEvents() = 0;
};

// x rounded to the nearest integer, halves to the even one (2.5 -> 2, 3.5 -> 4).
int RoundHalfToEven(double x);

} // namespace tv
