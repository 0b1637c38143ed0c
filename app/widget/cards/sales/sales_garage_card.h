#pragma once
// The shared card of one garage or shop in the lists that show businesses: its first image,
// a rating badge, the review count, the name, and the distance with the city and state. In a
// desktop window the same data lies on one line, as a table row.

#include <QPushButton>

class QBoxLayout;
class CustomNetworkImage;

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
    // True while the card shows as a table row.
    bool isRow() const { return m_row; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void _arrange();

    Props m_props;
    QBoxLayout* m_lines = nullptr;
    CustomNetworkImage* m_image = nullptr;
    class QLabel* m_place = nullptr;
    bool m_row = false;
};
