// Shared main of every test executable: a headless QApplication, then GoogleTest.
#include <QApplication>
#include <gmock/gmock.h>

// Leak checking stays off until coroutines still suspended when a test ends (a store read
// that outlives its controller) and the permanent controllers are freed at exit; every other
// sanitizer report fails the test. ctest's ASAN_OPTIONS (tests/CMakeLists.txt) say the same and
// take precedence; this default holds when a test binary is run by hand.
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
    return RUN_ALL_TESTS();
}
