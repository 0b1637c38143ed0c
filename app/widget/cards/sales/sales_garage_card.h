#pragma once
// The shared card of one garage or shop in the lists that show businesses: its first image,
// a rating badge, the review count, the name, and the distance with the city and state.

#include <QPushButton>

#include <functional>
#include <optional>

class SalesGarageCard : public QPushButton {
    Q_OBJECT
public:
    struct Props {
        QString idText{};
        std::optional<QString> name{};
        std::optional<QString> distance{};
        std::optional<QString> city{};
        std::optional<QString> state{};
        QStringList imageUrls{};
        std::optional<double> rating{};
        std::optional<int> reviewCount{};
        std::function<void()> onTap{};
    };

    explicit SalesGarageCard(Props props, QWidget* parent = nullptr);

    const Props& props() const { return m_props; }
    QString nameText() const;
    QString placeText() const;
    QString ratingText() const;
    QString reviewsText() const;

private:
    Props m_props;
};
