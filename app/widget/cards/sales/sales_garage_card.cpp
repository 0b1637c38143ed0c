/*
 * Shows one garage as a clickable card with image, name, rating, review count and place. The
 * constructor builds the child widgets once from m_props, with small text helpers turning missing
 * values into display text. Resize and show events both lead to _arrange(), which switches the
 * same widgets between a stacked layout and a single desktop row. The children let mouse events
 * through, so a click anywhere on the card reaches the button itself and runs onTap.
 */
#include "app/widget/cards/sales/sales_garage_card.h"

#include "app/widget/common/material_icons.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/images/custom_network_image.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A missing value and one of only spaces both come out empty, so callers need a single isEmpty()
// test.
QString present(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

// Plain text format shows any markup in garage data literally. The caller's style is appended
// last, so it overrides the base: the rating badge's own background replaces the transparent one.
QLabel* label(const QString& text, const QString& style, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(QStringLiteral("background: transparent; border: none; ") + style);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace

SalesGarageCard::SalesGarageCard(Props props, QWidget* parent) : QPushButton(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("salesGarageCard"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The button has no text of its own, only child labels, so a screen reader needs the name set
    // here.
    setAccessibleName(nameText());
    // The selectors match the object name set above and keep the border and background off the
    // child widgets. Changing that name without changing them would lose the styling.
    setStyleSheet(QStringLiteral("QPushButton#salesGarageCard { background: #FFFFFF; border: 1px solid #E5E7EB; border-radius: 14px; text-align: left; }"
                                 "QPushButton#salesGarageCard:hover { background: #F8F8FF; }"
                                 "QPushButton#salesGarageCard:focus { border: 1.5px solid #3E3C98; }"));
    setMinimumHeight(88);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 12, 10);
    row->setSpacing(12);
    const QString first = m_props.imageUrls.isEmpty() ? QString() : m_props.imageUrls.first();
    auto* image = new CustomNetworkImage({.url = first, .fallback = [] {
                                              auto* box = new QWidget;
                                              box->setStyleSheet(QStringLiteral("background: #EEEEEE; border-radius: 10px;"));
                                              auto* l = new QVBoxLayout(box);
                                              l->addWidget(new MaterialIconView(QStringLiteral("image"), QColor(0x9E9E9E), 28), 0, Qt::AlignCenter);
                                              return box;
                                          }},
                                         this);
    image->setFixedSize(68, 68);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_image = image;
    row->addWidget(image);
    // Starts stacked; _arrange() later turns this same layout sideways, so the widgets never move
    // to another layout.
    auto* lines = new QBoxLayout(QBoxLayout::TopToBottom);
    m_lines = lines;
    lines->setSpacing(4);
    auto* name = label(nameText(), QStringLiteral("font-weight: 700; font-size: 14px; color: #111827;"), this);
    name->setObjectName(QStringLiteral("garageName"));
    name->setMinimumWidth(0);
    // Ignoring the width hint keeps a long name from forcing the card wider; the label takes the
    // width the layout gives it.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lines->addWidget(name, 1);
    auto* rating = new QHBoxLayout;
    rating->setSpacing(6);
    auto* badge = label(QStringLiteral("★ ") + ratingText(), QStringLiteral("font-weight: 700; font-size: 12px; color: #FFFFFF; background: #F59E0B; border-radius: 8px; padding: 1px 6px;"), this);
    badge->setObjectName(QStringLiteral("garageRating"));
    rating->addWidget(badge, 0, Qt::AlignVCenter);
    auto* reviews = label(reviewsText(), QStringLiteral("font-size: 12px; color: #6B7280;"), this);
    reviews->setObjectName(QStringLiteral("garageReviews"));
    rating->addWidget(reviews, 0, Qt::AlignVCenter);
    rating->addStretch();
    lines->addLayout(rating);
    auto* place = label(placeText(), QStringLiteral("font-size: 12px; color: #4B5563;"), this);
    place->setObjectName(QStringLiteral("garagePlace"));
    place->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_place = place;
    lines->addWidget(place, 1);
    row->addLayout(lines, 1);
    // Keyboard activation also arrives here as clicked. A card without onTap does nothing.
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_props.onTap)
            m_props.onTap();
    });
}

void SalesGarageCard::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    _arrange();
}

// Becoming visible need not bring a resize, so the arrangement is checked here too.
void SalesGarageCard::showEvent(QShowEvent* event)
{
    QPushButton::showEvent(event);
    _arrange();
}

void SalesGarageCard::_arrange()
{
    const bool row = ResponsiveHelper::isWebDesktop(this);
    // The changes below can set off another layout pass and resize, so they are made only when the
    // mode really switches.
    if (row == m_row)
        return;
    m_row = row;
    // A row: image, name, rating and place side by side, the name taking the spare width.
    m_lines->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_lines->setSpacing(row ? 16 : 4);
    m_image->setFixedSize(row ? QSize(44, 44) : QSize(68, 68));
    // The heights are the image plus the 10 px margins above and below: 44 + 20 = 64 in a row, 68
    // + 20 = 88 stacked.
    setMinimumHeight(row ? 64 : 88);
    m_place->setAlignment(row ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

QString SalesGarageCard::nameText() const
{
    const QString name = present(m_props.name);
    return name.isEmpty() ? QStringLiteral("Garage name unavailable") : name;
}

// Blank parts drop out together with their separators: city "Pune", no state and distance "2 km"
// give "2 km  •  Pune". With nothing known the line is empty.
QString SalesGarageCard::placeText() const
{
    QStringList where;
    for (const auto& part : {m_props.city, m_props.state}) {
        if (!present(part).isEmpty())
            where << present(part);
    }
    QString line = where.join(QStringLiteral(", "));
    if (const QString distance = present(m_props.distance); !distance.isEmpty())
        line = distance + (line.isEmpty() ? QString() : QStringLiteral("  •  ") + line);
    return line;
}

// One decimal is always shown: 4.26 becomes "4.3", and a missing rating reads "0.0".
QString SalesGarageCard::ratingText() const { return QString::number(m_props.rating.value_or(0.0), 'f', 1); }

// A missing count reads "(0 Reviews)".
QString SalesGarageCard::reviewsText() const { return QStringLiteral("(") + QString::number(m_props.reviewCount.value_or(0)) + QStringLiteral(" Reviews)"); }
