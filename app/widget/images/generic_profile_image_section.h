#pragma once
// The profile photo picker: a round photo (the picked file, else a placeholder), what is on
// file, and "Choose Photo" / "Remove". The holder keeps the picked file; the section keeps
// only the stored photo that loadFromApi found.
//
//   new GenericProfileImageSection({.photoFile = {c, c->profileImage}, .photoUrl = {c, c->profileImageUrl},
//                                   .onPick = [c](std::optional<QString> f) { c->setProfileImage(f); }});

#include "app/models/entity/get_all_profile_entity.h"
#include "platform/state/bound.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class NormalTextButton;
class QLabel;

class GenericProfileImageSection : public QWidget {
    Q_OBJECT
public:
    struct Props {
        bx::Bound<std::optional<QString>> photoFile{};
        bx::Bound<QString> photoUrl{};
        std::function<void(std::optional<QString>)> onPick{};
    };

    static constexpr int kPhotoSize = 88;

    explicit GenericProfileImageSection(Props props, QWidget* parent = nullptr);

    // Shows the stored photo whose status is "profile", if any.
    void loadFromApi(const QList<GetAllProfileProfileOtherProfileDataUserImages>& apiUserImages);
    void clear();

    QString storedPhotoUrl() const { return m_storedUrl; }
    QString statusText() const;
    NormalTextButton* chooseButton() const { return m_choose; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void choose();

    Props m_props;
    QString m_storedUrl;
    QLabel* m_status = nullptr;
    NormalTextButton* m_choose = nullptr;
    NormalTextButton* m_remove = nullptr;
};
