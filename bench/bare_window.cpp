// The yardstick for the host's start-up: a bare Qt Widgets window of the same geometry that
// prints the same first-frame line and stays open until closed or killed.

#include <QApplication>
#include <QDateTime>
#include <QWidget>

#include <cstdio>

namespace {

class BareWindow final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_reported)
            return;
        m_reported = true;
        // Queued so the line follows the flush of this frame, as the host's does.
        QMetaObject::invokeMethod(this, [] {
            std::fprintf(stderr, "first-frame-ms %lld\n",
                         static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
            std::fflush(stderr);
        }, Qt::QueuedConnection);
    }

private:
    bool m_reported = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BareWindow window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setGeometry(10, 10, 1280, 720);
    window.showMaximized();
    return QApplication::exec();
}
