// brontivex-standin: a stand-in for the back-end server, for the demo run and end-to-end tests.
//
// Running it
//   build/brontivex-standin                         # http://127.0.0.1:8080/api/, data in ./brontivex-standin.db
//   build/brontivex-standin --port 0 --db /tmp/demo.db
//   build/brontivex-standin --web-maintenance on    # the desktop sees maintenance mode this run
//
// Options
//   --port N                 port to listen on; 0 picks a free one (default 8080)
//   --db FILE                SQLite file; created with a demo garage on first start
//                            (default brontivex-standin.db)
//   --host H                 address to listen on (default 127.0.0.1); anything but loopback
//                            also needs --allow-non-loopback
//   --web-maintenance VALUE  `web_maintenance` of site_settings for this run ("on"/"off"); without
//                            it the value in the file's site_settings table holds (seeded "off")
//   --otp-ttl SECONDS        how long a one-time code stays valid (default 300)
//   --quiet                  no line per request on standard error
//   --job-cards N            the demo garage's job cards topped up to N (also
//                            BRONTIVEX_STANDIN_JOB_CARDS=N)
//
// When it is ready it prints one line on standard output:
//   standin listening on http://127.0.0.1:<port>/api/
// Nothing sends SMS or mail: each one-time code is printed there instead, as
//   OTP for +91 9876543210: 4821      (mobile sign-in)
//   OTP for name@example.com: 7350   (e-mail step)
// A number or address gets at most 3 new codes a minute; 5 wrong codes in a row lock it for
// 15 minutes.
//
// Demo data: the garage "Kumar Auto Garage", its owner Ravi Kumar (+91 9876543210, signed up
// completely), the employee Meena Patil (+91 9876543211), the customers Anil Sharma and Priya
// Nair with a vehicle each, and the category, sub-category and service masters of sign-up.
// Any other number signs up as a new account through the e-mail and category steps.
//
// Point the program at it with its server address override, e.g. http://127.0.0.1:8080/api/.
// SIGINT or SIGTERM stops it.

#include "tools/standin-server/database.h"
#include "tools/standin-server/standin_server.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <pthread.h>
#include <string>

namespace {

void usage(std::ostream& out)
{
    out << "usage: brontivex-standin [--port N] [--db FILE] [--host H] [--allow-non-loopback]\n"
           "                         [--web-maintenance on|off] [--otp-ttl SECONDS] [--quiet]\n"
           "                         [--job-cards N]\n";
}

bool parseInt(const std::string& text, long min, long max, long& out)
{
    try {
        size_t used = 0;
        out = std::stol(text, &used);
        return used == text.size() && out >= min && out <= max;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

int main(int argc, char** argv)
{
    standin::Options options;
    options.port = 8080;
    options.dbPath = "brontivex-standin.db";
    bool quiet = false;
    if (const char* cards = std::getenv("BRONTIVEX_STANDIN_JOB_CARDS")) {
        long number = 0;
        if (!parseInt(cards, 0, 100000, number)) {
            std::cerr << "brontivex-standin: BRONTIVEX_STANDIN_JOB_CARDS wants 0 to 100000\n";
            return 2;
        }
        options.jobCards = int(number);
    }

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "brontivex-standin: " << arg << " needs a value\n";
                usage(std::cerr);
                std::exit(2);
            }
            return argv[++i];
        };
        long number = 0;
        if (arg == "--help" || arg == "-h") {
            usage(std::cout);
            return 0;
        } else if (arg == "--port") {
            if (!parseInt(value(), 0, 65535, number)) {
                std::cerr << "brontivex-standin: --port wants 0 to 65535\n";
                return 2;
            }
            options.port = int(number);
        } else if (arg == "--db") {
            options.dbPath = value();
        } else if (arg == "--host") {
            options.host = value();
        } else if (arg == "--allow-non-loopback") {
            options.allowNonLoopback = true;
        } else if (arg == "--web-maintenance") {
            options.webMaintenance = value();
        } else if (arg == "--otp-ttl") {
            if (!parseInt(value(), 1, 24 * 3600, number)) {
                std::cerr << "brontivex-standin: --otp-ttl wants 1 to 86400 seconds\n";
                return 2;
            }
            options.otp.ttlMs = number * 1000;
        } else if (arg == "--job-cards") {
            if (!parseInt(value(), 0, 100000, number)) {
                std::cerr << "brontivex-standin: --job-cards wants 0 to 100000\n";
                return 2;
            }
            options.jobCards = int(number);
        } else if (arg == "--quiet") {
            quiet = true;
        } else {
            std::cerr << "brontivex-standin: unknown option " << arg << "\n";
            usage(std::cerr);
            return 2;
        }
    }
    if (quiet)
        options.log = [](const std::string& line) {
            if (line.starts_with("error"))
                std::cerr << line << std::endl;
        };

    // The server's threads inherit this mask, so the signals reach only sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        standin::StandinServer server(options);
        if (server.seeded())
            std::cerr << "created " << options.dbPath << " with the demo business" << std::endl;
        server.start();
        std::cout << "standin listening on " << server.baseUrl() << std::endl;
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    } catch (const std::exception& e) {
        std::cerr << "brontivex-standin: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
