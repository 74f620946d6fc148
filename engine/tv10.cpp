// The main program. For now it opens an empty main window; the real one replaces it.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavelkorn 10");
    QMainWindow window;
    window.setWindowTitle("Tavelkorn 10");
    window.resize(373, 473);
    window.show();
    return app.exec();
}
