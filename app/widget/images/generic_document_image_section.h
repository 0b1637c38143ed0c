#pragma once
// The document section of the profile forms: one line per document slot (its title, what
// it holds, "Image", "PDF" and "Remove") and the further documents the server has on file.
// A slot holds an image or a PDF, never both; the holder keeps what was picked and gets every
// change through `onChanged`. The section keeps only what loadFromApi found on the server.
//
//   new GenericDocumentImageSection({.title = "GST Document",
//       .documents = {{.title = "GST", .type = DocumentType::gst, .image = {c, c->gstImage}, .pdf = {c, c->gstPdf}}},
//       .onChanged = [c](DocumentType, auto image, auto pdf) { c->setGstImage(image); c->setGstPdf(pdf); }});

#include "app/models/entity/document_image.h"
#include "app/models/entity/get_all_profile_entity.h"
#include "platform/state/bound.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

enum class DocumentType { aadhar, pan, lightBill, drivingLicense, gst };

// The status the server files a document under ("aadhar", "pan", "light_bill",
// "driving_licence", "gst").
QString documentStatusOf(DocumentType type);

struct DocumentConfig {
    QString title;
    DocumentType type = DocumentType::gst;
    bx::Bound<QString> url{};
    bx::Bound<std::optional<QString>> image{};
    bx::Bound<std::optional<QString>> pdf{};
    bx::Bound<QString> fileName{};
    bool isRequired = true;
};

class GenericDocumentImageSection : public QWidget {
    Q_OBJECT
public:
    using OnChanged = std::function<void(DocumentType type, std::optional<QString> image, std::optional<QString> pdf)>;

    struct Props {
        QString title{};
        std::vector<DocumentConfig> documents{};
        OnChanged onChanged{};
    };

    explicit GenericDocumentImageSection(Props props, QWidget* parent = nullptr);
    ~GenericDocumentImageSection() override;

    // Each stored image goes to the slot its status names, the rest to the further documents.
    void loadFromApi(const QList<GetAllProfileProfileOtherProfileDataUserImages>& apiBusinessImages);
    // The business's stored images: those a slot names, and the uploaded or other documents
    // among them (not the business photos); an empty list changes nothing.
    void loadFromApi(const QList<GetAllProfileProfileBussinessProfileDataBusinessImages>& apiBusinessImages);
    void clear();
    QList<DocumentImage> getOtherDocumentsList() const { return m_others; }

    // What the slot of `type` shows ("No file chosen", the file's name, "Uploaded").
    QString slotStatus(DocumentType type) const;
    QString storedUrl(DocumentType type) const;
    // Picks into the slot of `type` as its buttons do.
    void pick(DocumentType type, bool pdf);

private:
    struct Slot;
    void refresh();
    Slot* slotOf(DocumentType type) const;

    Props m_props;
    std::vector<std::unique_ptr<Slot>> m_slots;
    QList<DocumentImage> m_others;
    QLabel* m_othersLine = nullptr;
};
