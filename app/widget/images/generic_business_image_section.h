#pragma once
// The business photo strip: one square tile per named photo slot (by default "Card/Board",
// "Outside", "Inside L", "Inside R", "Logo" and "Digital Signature"), then the further
// ("other") photos, then a tile that adds one. Picked pictures stay local files until the form
// uploads them; photos the server has are shown as on file and deleted on the server at once.
//
//   auto* photos = new GenericBusinessImageSection({.initialVal = {c, c->showValidation.rx()},
//       .loadingApi = {c, c->isPopulatingProfile}, .cardBoardError = {c, c->cardBoardImageMissing},
//       .onCardBoardAdded = [c] { c->cardBoardImageMissing.set(false); }});
//   photos->loadFromApi(profile.bussinessProfileData->businessImages.value_or({}));

#include "app/models/entity/get_all_profile_entity.h"
#include "app/widget/images/business_image.h"
#include "platform/state/bound.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;

class GenericBusinessImageSection : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString title{};
        // None: the six default slots; empty: no fixed slots.
        std::optional<QStringList> photoLabels{};
        std::function<void()> onImagesChanged{};
        // A picture was put into the first slot.
        std::function<void()> onCardBoardAdded{};
        // The first slot's picture was deleted.
        std::function<void()> onCardBoardRemoved{};
        bx::Bound<bool> initialVal{};
        bx::Bound<bool> loadingApi{};
        bx::Bound<bool> cardBoardError{};
        bool isReqOnly = false;
        // "job_card": picked photos carry no label of their own (the job card numbers them
        // when it saves) and an unlabelled photo reads "Jobcard".
        QString module{};
        // Deletes a stored photo on the server; without it the shared change controller does.
        std::function<QCoro::Task<bool>(qint64 imageId)> onDeleteImage{};
        // True while the picture picker is open.
        std::function<void(bool picking)> onPicking{};
        // Answers the login type, or nothing when it is not known.
        std::function<QCoro::Task<std::optional<QString>>()> loginTypeProvider{};
        // Picked pictures are scaled to fit this many pixels a side and stored as JPEG before
        // they join the list; none keeps the picked file as it is.
        std::optional<int> compressToSide{};
    };

    static QStringList defaultPhotoLabels();
    static constexpr int kTileSize = 80;

    explicit GenericBusinessImageSection(Props props, QWidget* parent = nullptr);
    ~GenericBusinessImageSection() override;

    // Puts the stored photos into their slots (by status) and the other photos after them;
    // newly picked pictures stay. An empty list changes nothing.
    void loadFromApi(const QList<GetAllProfileProfileBussinessProfileDataBusinessImages>& apiBusinessImages);
    void clear();
    // The open list as its owner holds it: a list that differs from the one last given
    // replaces the other photos (fixed slots stay); the same list again changes nothing.
    void setInitialImages(const QList<BusinessImage>& images);
    // A picture scaled to fit `side` pixels a side, as a JPEG file of its own; the original
    // path when it cannot be read or written.
    static QString compressedCopy(const QString& path, int side);
    QList<std::optional<BusinessImage>> getFixedImagesList() const { return m_fixed; }
    QList<BusinessImage> getOtherImagesList() const { return m_others.peek(); }
    QStringList getPhotoLabels() const { return m_labels; }
    // One text per photo: a filled fixed slot gives its label, another photo its own label,
    // else "Jobcard" (job card) or "Other Business".
    QStringList getImageStatuses() const;
    int getImageCount() const;
    // The fixed photos, then the other ones: what the save's check reads.
    QList<std::optional<BusinessImage>> allImages() const;

    // Picks a picture into fixed slot `index`, or into a new other photo when `index` is none,
    // as a tap on an empty tile does.
    void pick(std::optional<int> index);
    // Removes the photo as its delete control does (a stored one on the server first).
    void deleteFixed(int index);
    void deleteOther(int position);

private:
    class Tile;
    void rebuild();
    void adopt(std::optional<int> index, const QString& file);
    void renumberOthers(QList<BusinessImage>& others) const;
    QString numberedLabel(int position) const;
    bool showsError(int index) const;
    bool isJobCard() const { return m_props.module == QLatin1String("job_card"); }
    QCoro::Task<bool> deleteStored(qint64 id);

    Props m_props;
    QStringList m_labels;
    QList<std::optional<BusinessImage>> m_fixed;
    bx::Rx<QList<BusinessImage>> m_others;
    bx::Rx<int> m_revision{0};
    QHBoxLayout* m_strip = nullptr;
    QList<Tile*> m_tiles;
    std::optional<QList<BusinessImage>> m_initial;
};
