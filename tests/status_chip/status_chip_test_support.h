/*
 * Gives the chip tests a fixture that shows one built widget on a page under a navigator and keeps
 * the fake clock and the event loop in step. show() replaces the host, pushes the page and
 * settles; advance() moves the clock and settles again, so callers may look at the result at once.
 * TearDown drops the host before it runs the clock on and hands over to the API fixture.
 */
#pragma once
// A window with the root navigator and one page of chips, on the tests' fake clock.

#include "app/widget/chips/status_list_helper.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/widget_fields/fields_test_support.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include <memory>

namespace chip_test {

using namespace bx::test;
using feature_test::ScreenHost;
using fields_test::hex;
using fields_test::tap;

inline QStringList valuesOf(const StatusTable& table)
{
    QStringList out;
    for (const StatusRow& row : table)
        out << StatusListHelper::valueOf(row);
    return out;
}

class ChipTest : public ApiTest {
protected:
    void TearDown() override
    {
        // The host goes while the clock still stands; running the clock on by kLockReleaseMs
        // afterwards keeps a dialog lock from reaching the next test.
        host.reset();
        advance(AppDialogHelper::kLockReleaseMs);
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }

    // A page `width` wide holding what `build` makes, at the top.
    template<typename W>
    W* show(int width, std::function<W*()> build, int height = 800)
    {
        host = std::make_unique<ScreenHost>(QSize(width, height));
        // Filled while push() runs the page builder.
        W* made = nullptr;
        host->push([&] {
            auto* page = new QWidget;
            page->setObjectName(QStringLiteral("chipPage"));
            page->setAutoFillBackground(true);
            QPalette pal = page->palette();
            pal.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
            page->setPalette(pal);
            auto* column = new QVBoxLayout(page);
            column->setContentsMargins(24, 24, 24, 24);
            made = build();
            column->addWidget(made, 0, Qt::AlignLeft);
            column->addStretch();
            return page;
        });
        settle();
        return made;
    }

    void settle()
    {
        // One event or deletion can post another, so a single round could leave work queued.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            feature_test::flushDeletes();
        }
        fields_test::Page::settle();
    }
    void advance(qint64 ms)
    {
        clock.clock.advance(ms);
        settle();
    }

    std::unique_ptr<ScreenHost> host;
};

} // namespace chip_test
