// The peer of the start-up figure: a bare fixed-size Qt window with one label, ending at its
// first paint and printing its peak resident memory in KiB.
#include <QApplication>
#include <QLabel>
#include <QPaintEvent>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace {

class Window : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("painted %ld\n", usage.ru_maxrss);
        std::fflush(stdout);
        std::_Exit(0);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Window window(QStringLiteral("Kolbix"));
    window.setFixedSize(627, 433);
    window.show();
    return QApplication::exec();
}
