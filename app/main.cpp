// Brivasto: program entry.
#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Marlocor");
    QApplication::setApplicationName("Brivasto");
    std::printf("Brivasto: the main window is not built yet.\n");
    return 0;
}
