#pragma once
// A launcher for tests: records what it was asked to open and answers as told, and installs
// itself for its lifetime.

#include "platform/launcher/launcher.h"

#include <QList>
#include <QUrl>

namespace bx {

class RecordingLauncher final : public Launcher {
public:
    RecordingLauncher() : m_previous(Launcher::setInstance(this)) {}
    ~RecordingLauncher() override { Launcher::setInstance(m_previous); }
    RecordingLauncher(const RecordingLauncher&) = delete;
    RecordingLauncher& operator=(const RecordingLauncher&) = delete;

    bool openExternal(const QUrl& url) override
    {
        opened.append(url);
        return answer;
    }

    QList<QUrl> opened;
    bool answer = true; // what the desktop reports

private:
    Launcher* m_previous;
};

} // namespace bx
