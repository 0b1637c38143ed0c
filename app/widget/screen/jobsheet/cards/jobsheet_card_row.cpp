/*
 * Turns vehicle records into display lines and provides the clickable rows and the box that show
 * search results. Rows are push buttons that hold a tap callback and do nothing if it is empty. A
 * box takes finished rows through setRows(), which throws out the earlier ones, puts dividers
 * between the new ones and then fixes the box height from their size hints.
 */
#include "app/widget/screen/jobsheet/cards/jobsheet_card_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace jobsheet_cards {

QString present(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

// Asks the window for its focus widget, so the focus is dropped even if it sits outside `w`. With
// nothing focused the call does nothing.
void unfocus(QWidget* w)
{
    if (QWidget* focused = w->window()->focusWidget())
        focused->clearFocus();
}

QString vehicleLine(const GarageVehicleListData& v)
{
    QStringList parts;
    // Absent and blank parts are skipped, so no double blanks appear: "A", "  " and "C" give "A
    // C".
    for (const auto& part : {v.companyBrand, v.vehicleName, v.vehicleModel}) {
        if (!present(part).isEmpty())
            parts << present(part);
    }
    return parts.join(QLatin1Char(' '));
}

// The country code appears only together with a phone number, never alone. Without a name, code "
// +44 " and phone "12345" give "+44 12345"; with neither name nor phone the line is empty.
QString ownerLine(const GarageVehicleListData& v)
{
    const QString name = present(v.username);
    const QString phone = present(v.phoneno);
    QString line = name;
    if (!name.isEmpty() && !phone.isEmpty())
        line += QStringLiteral(" · ");
    if (!phone.isEmpty())
        line += (present(v.countryCode).isEmpty() ? QStringLiteral("+91") : present(v.countryCode)) + QLatin1Char(' ') + phone;
    return line;
}

} // namespace jobsheet_cards

JobsheetCardRow::JobsheetCardRow(const QString& text, Kind kind, std::function<void()> onTap, QWidget* parent) : QPushButton(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(kind == Kind::Item ? 44 : 36);
    if (kind == Kind::Item) {
        setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 6px 12px; background: #FFFFFF; color: #1F2937; font-weight: 400;"
                                     " border: 1px solid #E5E7EB; border-radius: 10px; }"
                                     "QPushButton:hover { background: #F5F5FF; }"
                                     "QPushButton:focus { border: 1.5px solid #3E3C98; }"));
    } else {
        // The add actions: a plus and the text in a light green box with a green border.
        setText(QStringLiteral("+  ") + text);
        setStyleSheet(QStringLiteral("QPushButton { text-align: center; padding: 6px 12px; background: #E8F5E9; color: #2E7D32; font-weight: 600;"
                                     " border: 1px solid #43A047; border-radius: 10px; }"
                                     "QPushButton:hover { background: #DCEFDD; }"
                                     "QPushButton:focus { border: 2px solid #2E7D32; }"));
    }
    // The test is needed because calling an empty std::function throws.
    connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

// The button itself has no text; labels in a layout on top of it draw the content. This allows two
// lines and separate styles, which a button's own text does not.
JobsheetResultRow::JobsheetResultRow(Texts texts, std::function<void()> onTap, QWidget* parent) : QPushButton(parent), m_marked(texts.marked)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setObjectName(QStringLiteral("resultRow"));
    setFlat(true);
    setAutoFillBackground(true);
    // By type: callers give the row their own object name.
    setStyleSheet(QStringLiteral("JobsheetResultRow { text-align: left; border: none; border-radius: 0; background: %1; }"
                                 "JobsheetResultRow:hover { background: #F5F5FF; }"
                                 "JobsheetResultRow:focus { background: #EEF0FF; }")
                      .arg(texts.marked ? QStringLiteral("rgba(227,242,253,128)") : QStringLiteral("#FFFFFF")));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(2);
    m_top = new QHBoxLayout;
    m_top->setSpacing(8);
    m_title = new QLabel(texts.title, this);
    m_title->setObjectName(QStringLiteral("rowTitle"));
    m_title->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 13px; color: %1; background: transparent;")
                               .arg(texts.marked ? QStringLiteral("#3E3C98") : QStringLiteral("#111827")));
    // Plain text keeps data that looks like markup, such as "<b>", visible as typed instead of
    // letting the label interpret it.
    m_title->setTextFormat(Qt::PlainText);
    // The labels cover most of the button. Letting the mouse pass through them means clicks, hover
    // and the cursor belong to the row as a whole.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Narrow windows cut the texts rather than widen the row.
    for (QLabel* l : {m_title}) {
        l->setMinimumWidth(0);
        // With the Ignored policy the text's length no longer counts for the width, so a long
        // title cannot force the row wider than its box.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    m_top->addWidget(m_title, 1);
    m_trailing = new QLabel(texts.trailing, this);
    m_trailing->setObjectName(QStringLiteral("rowTrailing"));
    m_trailing->setStyleSheet(QStringLiteral("font-size: 12px; color: #616161; background: transparent;"));
    m_trailing->setTextFormat(Qt::PlainText);
    m_trailing->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A hidden label takes no room in the layout, so without a trailing text the title gets the
    // whole line. With one, the equal stretch factors split the width in half.
    m_trailing->setVisible(!texts.trailing.isEmpty());
    m_trailing->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_trailing->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_top->addWidget(m_trailing, 1);
    column->addLayout(m_top);
    m_subtitle = new QLabel(texts.subtitle, this);
    m_subtitle->setObjectName(QStringLiteral("rowSubtitle"));
    m_subtitle->setStyleSheet(QStringLiteral("font-size: 11.5px; color: #757575; background: transparent;"));
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without a subtitle the second line vanishes and the row's size hint shrinks with it.
    m_subtitle->setVisible(!texts.subtitle.isEmpty());
    m_subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(m_subtitle);
    connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

QString JobsheetResultRow::title() const { return m_title->text(); }
QString JobsheetResultRow::trailing() const { return m_trailing->text(); }
QString JobsheetResultRow::subtitle() const { return m_subtitle->text(); }

// The row becomes the owner of the widget. It goes after the trailing text without a stretch
// factor, so it keeps its own width while the two labels share the rest.
void JobsheetResultRow::addTrailingWidget(QWidget* widget)
{
    widget->setParent(this);
    m_top->addWidget(widget);
}

// QPushButton would measure its own text, which is empty here, so the layout is asked instead. The
// height is at least 44: a hint of 120 x 32 becomes 120 x 44. JobsheetResultBox::_fit() adds up
// these heights.
QSize JobsheetResultRow::sizeHint() const { return layout()->sizeHint().expandedTo(QSize(0, 44)); }

JobsheetResultBox::JobsheetResultBox(int cap, int scrollFrom, QWidget* parent) : QFrame(parent), m_cap(cap), m_scrollFrom(scrollFrom)
{
    setObjectName(QStringLiteral("resultBox"));
    setBorder(QStringLiteral("#E0E0E0"), 1);
    auto* outer = new QVBoxLayout(this);
    // One pixel on each side leaves room around the scroll area; _fit() counts the upper and lower
    // one as its 2 extra pixels.
    outer->setContentsMargins(1, 1, 1, 1);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new QWidget(m_scroll);
    m_content->setObjectName(QStringLiteral("resultContent"));
    m_content->setStyleSheet(QStringLiteral("QWidget#resultContent { background: #FFFFFF; }"));
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_scroll->setWidget(m_content);
    outer->addWidget(m_scroll);
}

void JobsheetResultBox::setBorder(const QString& colour, qreal width)
{
    setStyleSheet(QStringLiteral("QFrame#resultBox { background: #FFFFFF; border: %1px solid %2; border-radius: 10px; }").arg(width).arg(colour));
}

// Takes over the given rows and removes all earlier ones, dividers included. The rows must be new
// widgets: one that is already in the box would be scheduled for deletion by the loop and then
// added again.
void JobsheetResultBox::setRows(const QList<QWidget*>& rows)
{
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        if (item->widget()) {
            // Hiding takes the old row off the screen at once, while deleteLater() puts off its
            // destruction, so a row whose own click led here can still finish its handler.
            item->widget()->hide();
            item->widget()->deleteLater();
        }
        // The layout item is separate from the widget it held; takeAt() hands it over, so it has
        // to be deleted here.
        delete item;
    }
    m_rows = rows;
    m_count = int(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        // Dividers go before every row but the first, so n rows have n - 1 of them, the number
        // _fit() counts.
        if (i > 0) {
            auto* divider = new QFrame(m_content);
            divider->setFixedHeight(1);
            divider->setStyleSheet(QStringLiteral("background: #EEEEEE; border: none;"));
            m_layout->addWidget(divider);
        }
        rows[i]->setParent(m_content);
        m_layout->addWidget(rows[i]);
    }
    _fit();
}

// With scrollFrom 4, three rows give false and four give true; with 0 the answer is true even for
// an empty box.
bool JobsheetResultBox::scrolls() const { return m_scrollFrom == 0 || m_count >= m_scrollFrom; }

void JobsheetResultBox::_fit()
{
    int height = 0;
    for (QWidget* row : m_rows)
        height += row->sizeHint().height();
    // One pixel for each divider; qMax keeps an empty box from counting -1.
    height += qMax(0, m_count - 1);
    // The cap applies to the outer height, hence the 2 pixels taken off here and added back below.
    // With cap 250 and scrollFrom 0, six rows of 44 need 264 + 5 = 269, are cut to 248 and make a
    // box of 250. Three rows need 134 and make one of 136.
    const int inner = scrolls() ? qMin(height, m_cap - 2) : height;
    m_scroll->setVerticalScrollBarPolicy(scrolls() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setFixedHeight(inner + 2);
}
