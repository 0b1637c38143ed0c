#pragma once
// The fixture of the selection card tests: the job card page fixture with a page that shows
// the cards under test on their own, and small record builders.

#include "tests/job_card_page/job_card_page_test_support.h"

#include "app/widget/screen/jobsheet/cards/jobsheet_card_row.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace selection_cards_test {

using namespace job_card_page_test;

class SelectionCardTest : public JobCardPageTest {
protected:
    // A page holding what `build` makes, at the top of a white column.
    template <class W>
    W* show(std::function<W*()> build, QSize size = {1280, 800})
    {
        host = std::make_unique<ScreenHost>(size);
        W* made = nullptr;
        host->push([&] {
            auto* page = new QWidget;
            // A palette, not a style sheet: a sheet on an ancestor changes how the fields paint.
            QPalette palette = page->palette();
            palette.setColor(QPalette::Window, QColor(0xF7F7FB));
            page->setPalette(palette);
            page->setAutoFillBackground(true);
            auto* column = new QVBoxLayout(page);
            column->setContentsMargins(20, 20, 20, 20);
            made = build();
            column->addWidget(made);
            column->addStretch();
            return page;
        });
        settle();
        return made;
    }

    static QStringList titles(const JobsheetResultBox* box)
    {
        QStringList out;
        for (const JobsheetResultRow* row : box->rows<JobsheetResultRow>())
            out << row->title();
        return out;
    }
};

inline CustomerListData person(qint64 id, std::optional<QString> name, std::optional<QString> phone, std::optional<QString> code = std::nullopt)
{
    CustomerListData c;
    c.id = id;
    c.username = std::move(name);
    c.phoneno = std::move(phone);
    c.countryCode = std::move(code);
    return c;
}

inline GarageVehicleListData car(qint64 id, const char* number, std::optional<qint64> userId = std::nullopt, const char* owner = "",
                                 const char* phone = "")
{
    GarageVehicleListData v;
    v.id = id;
    if (*number)
        v.vehicleNumber = QString::fromUtf8(number);
    v.userId = userId;
    if (*owner)
        v.username = QString::fromUtf8(owner);
    if (*phone)
        v.phoneno = QString::fromUtf8(phone);
    return v;
}

} // namespace selection_cards_test
