// The yardstick: a bare Qt Widgets window of the main window's size that ends once painted.
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {
class QuitOnPaint final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        return false;
    }
};
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("bare"));
    w.resize(861, 570);
    QuitOnPaint quit;
    w.installEventFilter(&quit);
    w.show();
    return QApplication::exec();
}
