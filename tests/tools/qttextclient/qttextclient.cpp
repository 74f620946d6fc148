// A text box built on Qt's own input stack, for the tests that type into real programs: one
// QPlainTextEdit with the focus. It prints "ready <window id>" once it is shown; each line
// "save" on its standard input writes the box's text (UTF-8) to the file named on its command
// line, whole, and then prints "saved".
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: qttextclient FILE\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    QPlainTextEdit edit;
    edit.setWindowTitle("qttextclient");
    edit.setGeometry(100, 100, 500, 300);
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    QTimer::singleShot(0, &edit, [&] {
        std::printf("ready %llu\n", static_cast<unsigned long long>(edit.winId()));
        std::fflush(stdout);
    });

    QSocketNotifier requests(STDIN_FILENO, QSocketNotifier::Read);
    std::string pending;
    QObject::connect(&requests, &QSocketNotifier::activated, &edit, [&] {
        char buffer[256];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            app.quit();
            return;
        }
        pending.append(buffer, static_cast<size_t>(n));
        size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            const std::string request = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (request != "save") continue;
            QSaveFile out(file);
            const bool saved = out.open(QIODevice::WriteOnly) && out.write(edit.toPlainText().toUtf8()) >= 0 && out.commit();
            std::printf(saved ? "saved\n" : "failed\n");
            std::fflush(stdout);
        }
    });
    return app.exec();
}
