#pragma once
// Empty spacer boxes from any number: SizedBoxNumUtils::sbh(12) is 12 high, sbw(8) 8 wide.

#include <QWidget>
#include <QtMath>
#include <type_traits>

struct SizedBoxNumUtils {
    template<typename N>
        requires std::is_arithmetic_v<N>
    static QWidget* sbh(N n, QWidget* parent = nullptr)
    {
        return box(0, static_cast<qreal>(n), Qt::Vertical, parent);
    }
    template<typename N>
        requires std::is_arithmetic_v<N>
    static QWidget* sbw(N n, QWidget* parent = nullptr)
    {
        return box(static_cast<qreal>(n), 0, Qt::Horizontal, parent);
    }

private:
    static QWidget* box(qreal width, qreal height, Qt::Orientation along, QWidget* parent)
    {
        auto* spacer = new QWidget(parent);
        spacer->setObjectName(QStringLiteral("sizedBox"));
        spacer->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Only the named side is fixed; the other follows the layout, as an empty box would.
        if (along == Qt::Vertical) {
            spacer->setFixedHeight(qMax(0, qRound(height)));
            spacer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        } else {
            spacer->setFixedWidth(qMax(0, qRound(width)));
            spacer->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        }
        return spacer;
    }
};
