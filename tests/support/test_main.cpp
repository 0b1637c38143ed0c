// Shared main of every test executable: a headless QApplication, then GoogleTest.
#include "app/api/session_redirect.h"
#include "app/utils/helper/session_cleanup.h"

#include <QApplication>
#include <gmock/gmock.h>

// ctest turns leak checking on with the suppressions of tests/sanitizer/lsan.supp
// (tests/CMakeLists.txt); a test binary run by hand has no suppressions, so it checks no leaks
// unless ASAN_OPTIONS and LSAN_OPTIONS say so.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "detect_leaks=0";
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleMock(&argc, argv);
    QApplication app(argc, argv);
    // Wired as the application wires it.
    SessionRedirect::setExpiryHandler(&SessionCleanup::onSessionExpired);
    return RUN_ALL_TESTS();
}
