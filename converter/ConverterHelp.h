#pragma once
// Every help request of the converter, whatever its topic, opens Tvcnv.chm in the program's
// folder at its default topic.
class QWidget;

namespace tv {

inline constexpr int kConverterHelpContext = 1;

void ShowConverterHelp();
// F1 on the form asks for help.
void InstallHelpKey(QWidget* form);

} // namespace tv
