#pragma once
// Holds back the keys the user types while a text plays, so that they reach the target after
// the text, in the order typed. The keyboards of the user (every slave keyboard but the XTEST
// ones, through which the player itself types) are grabbed with XInput 2 on the player's own
// connection: a grabbed slave is cut off from its master, so its keys go to us alone and
// nowhere else, while the player's XTest keys pass as usual. At the end the grabs go and the
// held keys are handed back in order, to be sent again through XTest, where the keyboard layer
// sees them as the user's.
//
// A grab lives on its connection: it dies with the program. The player lets go at the end of
// each text, on a stop, and at the latest kLimit after it took hold.
#include <chrono>
#include <cstdint>
#include <vector>

typedef struct _XDisplay Display;
typedef union _XEvent XEvent;

namespace tv {

class UserKeyHold {
public:
    struct Key {
        uint8_t keycode;
        bool press;
    };
    static constexpr std::chrono::milliseconds kLimit{2000};

    // Used on one thread only, with the connection that plays.
    explicit UserKeyHold(Display* display);
    ~UserKeyHold();   // lets go; the held keys are dropped
    UserKeyHold(const UserKeyHold&) = delete;
    UserKeyHold& operator=(const UserKeyHold&) = delete;

    // False when the server has no XInput 2: keys then pass as they come.
    bool available() const { return opcode_ != 0; }
    bool holding() const { return !grabbed_.empty(); }
    // When the grabs were taken; meaningful while holding().
    std::chrono::steady_clock::time_point heldSince() const { return since_; }

    void hold();
    // Takes an event read from the connection: true when it was one of the held keys.
    bool take(XEvent& event);
    // Lets go after a round trip that brings every key typed until now; the held keys, oldest
    // first.
    std::vector<Key> letGo();

private:
    std::vector<int> userKeyboards();

    Display* display_;
    int opcode_ = 0;
    std::vector<int> grabbed_;
    std::vector<Key> keys_;
    std::chrono::steady_clock::time_point since_;
};

} // namespace tv
