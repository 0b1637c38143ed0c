// The vehicle screens' pure rules as tables: the identifier formatter, the reminder months,
// the owner's vehicle lines, the list's row texts, the reminder choices, the export mapping and
// the picked-image values.

#include "app/utils/helper/vehicle_field_helper.h"
#include "app/widget/fields/all_caps_no_space_input_formatter.h"
#include "app/widget/screen/vehicle/generic/generic_vehicle_form.h"
#include "app/widget/screen/vehicle/generic/generic_vehicle_list.h"
#include "app/widget/screen/vehicle/ui/vehicle_list.h"
#include "app/widget/screen/vehicle/widgets/vehicle_image_value.h"
#include "app/widget/screen/vehicle/widgets/vehicle_list_widget.h"

#include <nlohmann/json.hpp>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks the vehicle screens' rules by calling them directly with small inputs, without a server
// or a window. This helper fills the four text fields the row rules read and leaves the rest
// unset; an argument left out stays an empty optional, which the rules treat differently from an
// empty string. Cases that vary only in their values stand in tables, where a trace or a trailing
// name tells which entry failed. The picture tests write their own files into a temporary
// directory and read the stored values back.
GarageVehicleListData vehicle(std::optional<QString> number = {}, std::optional<QString> brand = {}, std::optional<QString> name = {},
                              std::optional<QString> model = {})
{
    GarageVehicleListData v;
    v.vehicleNumber = number;
    v.companyBrand = brand;
    v.vehicleName = name;
    v.vehicleModel = model;
    return v;
}

TEST(VehicleRulesTest, TheIdentifierFormatterKeepsLettersDigitsDashAndSlashAndMovesTheCaret)
{
    const TextInputFormatter format = AllCapsNoSpaceInputFormatter{};
    // The literal is split before "12" because a hex escape takes in all the hex digits that
    // follow it, so \x97 would otherwise swallow them.
    const QString outside = QString::fromUtf8("MH\xF0\x9F\x9A\x97" "12"); // a car sign, two UTF-16 units
    // Carets count UTF-16 units, before and after formatting. With the car sign the typed text has
    // six units: a caret at 6 becomes 4 because both units of the sign go, and a caret at 4, just
    // behind the sign, becomes 2.
    const struct {
        QString typed;
        int caret;
        QString text;
        int expected;
    } cases[] = {
        {QStringLiteral("MHa"), 3, QStringLiteral("MHA"), 3},
        {QStringLiteral("MH12 "), 5, QStringLiteral("MH12"), 4},
        {QStringLiteral("mh 12/ab-1234"), 13, QStringLiteral("MH12/AB-1234"), 12},
        {QStringLiteral("mh12"), 2, QStringLiteral("MH12"), 2},
        {outside, 6, QStringLiteral("MH12"), 4},
        {outside, 4, QStringLiteral("MH12"), 2},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed.toStdString());
        // The first argument is the value before the edit. It stays empty here, since the results
        // are expected to follow from the new text and caret alone.
        const TextEditingValue out = format({}, {k.typed, k.caret});
        EXPECT_EQ(out.text, k.text);
        EXPECT_EQ(out.cursor, k.expected);
    }
}

TEST(VehicleRulesTest, ReminderMonthsReadDaysAsMonthsRoundingHalvesUp)
{
    // Days are divided by 30: 45 gives 1.5 and becomes 2 months, and 15 gives 0.5 and becomes 1.
    // For 10 the result rounds to 0, so the label stays as it was, as it does for zero days, for a
    // count written in words and for a label already in months.
    const struct {
        const char* name;
        const char* label;
    } cases[] = {
        {"90 Days", "3 Months"}, {"15 days", "1 Month"},   {"45 Days", "2 Months"}, {"30 days", "1 Month"},
        {"10 days", "10 days"},  {"Two Days", "Two Days"}, {"6 Months", "6 Months"}, {"0 Days", "0 Days"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(GenericVehicleForm::reminderMonthLabel(QString::fromLatin1(k.name)), QString::fromLatin1(k.label)) << k.name;
    EXPECT_EQ(GenericVehicleForm::optionLabel(QStringLiteral("two wheeler")), QStringLiteral("Two Wheeler"));
    EXPECT_EQ(GenericVehicleForm::optionLabel(std::nullopt), QStringLiteral("N/A"));
}

TEST(VehicleRulesTest, AnOwnersVehicleReadsItsNumberModelAndOwner)
{
    EXPECT_EQ(VehicleListWidget::detailLine(vehicle({}, QStringLiteral("ACME"), QStringLiteral("roadster"), QStringLiteral("gt line"))),
              QStringLiteral("Acme Roadster Gt Line"));
    // A missing brand leaves no blank at the front of the line.
    EXPECT_EQ(VehicleListWidget::detailLine(vehicle({}, {}, QStringLiteral("roadster"), QStringLiteral("gt line"))), QStringLiteral("Roadster Gt Line"));
    EXPECT_EQ(VehicleListWidget::numberLine(vehicle()), QStringLiteral("Unknown"));
    EXPECT_EQ(VehicleListWidget::_capitalizeWords(QStringLiteral("  ")), QString());
    // Only letters change: the outer blanks and the double blank in the middle survive. Text made
    // of blanks alone, as in the line above, comes back empty.
    EXPECT_EQ(VehicleListWidget::_capitalizeWords(QStringLiteral(" hONDA  city ")), QStringLiteral(" Honda  City "));

    GarageVehicleListData owned = vehicle(QStringLiteral("MH12AB1234"));
    owned.phoneno = QStringLiteral("9876543210");
    // No country code is set on this vehicle, so +91 is filled in.
    EXPECT_EQ(VehicleListWidget::ownerLine(owned), QStringLiteral("+91 9876543210"));
    owned.username = QStringLiteral("Meera");
    EXPECT_EQ(VehicleListWidget::ownerLine(owned), QStringLiteral("Meera · +91 9876543210"));
    // Assigning QString() gives the optional a value, so the +91 for a missing code does not
    // apply. The empty code is still followed by its blank, which is why two blanks stand before
    // the number below.
    owned.countryCode = QString();
    EXPECT_EQ(VehicleListWidget::ownerLine(owned), QStringLiteral("Meera ·  9876543210")) << "an empty code stays empty";
}

TEST(VehicleRulesTest, TheListRowNamesItsNumberPlaceAndVehicle)
{
    EXPECT_EQ(GenericVehicleList::titleOf(vehicle()), QStringLiteral("No Vehicle Number"));
    // The blanks around the number are there to be trimmed, and the model repeats the name.
    GarageVehicleListData v = vehicle(QStringLiteral(" MH12AB1234 "), QStringLiteral("Honda"), QStringLiteral("City"), QStringLiteral("City"));
    EXPECT_EQ(GenericVehicleList::desktopVehicleInfo(v), QStringLiteral("MH12AB1234|Honda City")) << "a variant equal to the name is not repeated";
    // With the model gone the variant name takes its place at the end of the line.
    v.vehicleModel = std::nullopt;
    v.variantName = QStringLiteral("ZX CVT");
    EXPECT_EQ(GenericVehicleList::desktopVehicleInfo(v), QStringLiteral("MH12AB1234|Honda City ZX CVT"));
    // The bar stays even when no vehicle text follows, so the text always splits at the same
    // place.
    EXPECT_EQ(GenericVehicleList::desktopVehicleInfo(vehicle(QStringLiteral("MH12"))), QStringLiteral("MH12|"));
    // The narrow form has a second bar, and its last part is empty here.
    EXPECT_EQ(GenericVehicleList::narrowVehicleInfo(vehicle(QStringLiteral("MH12"), {}, {}, QStringLiteral("VXI"))), QStringLiteral("MH12|VXI|"));

    GarageVehicleListData placed;
    // This is a JSON string holding the word null, not a JSON null. It has to be passed over like
    // a missing place, and so does the blank company name, which leaves the trimmed city.
    placed.location = bx::json::AnyValue(nlohmann::ordered_json("null"));
    placed.companyName = QStringLiteral("  ");
    placed.city = bx::json::AnyValue(nlohmann::ordered_json(" Pune "));
    EXPECT_EQ(GenericVehicleList::desktopLocation(placed), QStringLiteral("Pune"));
    // No place at all gives an empty optional and not an empty string, so a caller can tell that
    // there is nothing to show.
    EXPECT_EQ(GenericVehicleList::desktopLocation(GarageVehicleListData{}), std::nullopt);
}

TEST(VehicleRulesTest, RemindersFollowTheDatesAndExportsMapToAFormatAndAction)
{
    GarageVehicleListData v;
    // The service reminder is offered without any date. The size is asserted first because the
    // next line reads the first entry.
    ASSERT_EQ(VehicleList::reminderChoices(v).size(), 1);
    EXPECT_EQ(VehicleList::reminderChoices(v).first().second, QStringLiteral("vehicle_service_reminder"));
    v.pucExpiryDate = bx::json::AnyValue(nlohmann::ordered_json("2026-01-01"));
    v.insuranceExpiryDate = bx::json::AnyValue(nlohmann::ordered_json("2026-02-01"));
    // Each expiry date adds one choice, and the order is fixed: service, PUC, insurance.
    const auto all = VehicleList::reminderChoices(v);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].first, QStringLiteral("Service Reminder"));
    EXPECT_EQ(all[1].first, QStringLiteral("PUC Reminder"));
    EXPECT_EQ(all[2].first, QStringLiteral("Insurance Reminder"));

    using P = std::pair<QString, QString>;
    // The pair is the file format followed by the action. Sharing by WhatsApp uses the Excel file,
    // while printing uses the PDF.
    EXPECT_EQ(VehicleList::exportRequest(QStringLiteral("whatsapp")), P("excel", "whatsapp"));
    EXPECT_EQ(VehicleList::exportRequest(QStringLiteral("excel")), P("excel", "download"));
    EXPECT_EQ(VehicleList::exportRequest(QStringLiteral("pdf")), P("pdf", "download"));
    EXPECT_EQ(VehicleList::exportRequest(QStringLiteral("print")), P("pdf", "print"));
}

TEST(VehicleRulesTest, APickedImageIsAJpegDataValueNoLargerThanTheCap)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The picture is fully transparent because JPEG has no alpha channel, so this pick must be
    // converted and cannot be passed through.
    QImage png(40, 30, QImage::Format_ARGB32);
    png.fill(Qt::transparent);
    const QString pngPath = dir.filePath(QStringLiteral("pick.png"));
    ASSERT_TRUE(png.save(pngPath, "PNG"));
    // At four to one the width is the side that meets the cap.
    QImage big(4000, 1000, QImage::Format_RGB32);
    big.fill(Qt::darkGreen);
    const QString bigPath = dir.filePath(QStringLiteral("big.jpg"));
    ASSERT_TRUE(big.save(bigPath, "JPEG"));

    for (const QString& path : {pngPath, bigPath}) {
        SCOPED_TRACE(path.toStdString());
        const std::optional<QString> value = vehicle_image::fromFile(path);
        ASSERT_TRUE(value);
        ASSERT_TRUE(value->startsWith(QLatin1String("data:image/jpeg;base64,")));
        // The value must be one unbroken base64 run, without wrapped lines.
        EXPECT_FALSE(value->contains(QLatin1Char('\n')));
        const std::optional<QImage> back = vehicle_image::decodeInline(*value);
        ASSERT_TRUE(back);
        EXPECT_LE(std::max(back->width(), back->height()), vehicle_image::kMaxSide);
        // Decoding starts just behind the comma that ends the prefix. A JPEG stream opens with the
        // bytes FF D8, so this looks at the data itself and not only at the declared type.
        const QByteArray bytes = QByteArray::fromBase64(value->mid(value->indexOf(QLatin1Char(',')) + 1).toLatin1());
        EXPECT_TRUE(bytes.startsWith("\xFF\xD8")) << "the bytes are a JPEG whatever was picked";
    }
    // The loop only sets an upper limit, which a picture shrunk too far would also meet. Here the
    // wide picture must land exactly on the cap.
    EXPECT_EQ(vehicle_image::decodeInline(*vehicle_image::fromFile(bigPath))->width(), vehicle_image::kMaxSide);
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    // Closing writes out the buffered text, so fromFile finds real content that is not a picture
    // and not an empty file.
    file.close();
    EXPECT_FALSE(vehicle_image::fromFile(text));
}

TEST(VehicleRulesTest, OnlyWebAddressesAndInlinePicturesAreShownAndNothingElseIsRead)
{
    QImage dot(2, 2, QImage::Format_RGB32);
    dot.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer is opened for writing before the save, and the PNG bytes end up in the array it
    // wraps.
    buffer.open(QIODevice::WriteOnly);
    dot.save(&buffer, "PNG");
    const QString bare = QString::fromLatin1(png.toBase64());
    // Base64 without a data prefix is accepted too, as long as its bytes form a picture.
    EXPECT_TRUE(vehicle_image::decodeInline(bare));
    EXPECT_TRUE(vehicle_image::decodeInline(QStringLiteral("data:image/png;base64,") + bare));
    // These cover file paths, a bare file name, text that is not base64 and a proper prefix with a
    // bad body. The last entry is well-formed base64, so the bytes must also decode as an image.
    for (const char* value : {"file:///etc/hosts", "/etc/hosts", "rc-970.jpg", "garbage!!", "data:image/jpeg;base64,@@@", "aGVsbG8="})
        EXPECT_FALSE(vehicle_image::decodeInline(QString::fromLatin1(value))) << value;
    // A blank in front of the address is tolerated.
    EXPECT_TRUE(vehicle_image::isWebAddress(QStringLiteral(" https://x.example/a.jpg")));
    EXPECT_FALSE(vehicle_image::isWebAddress(QStringLiteral("file:///etc/hosts")));
}

} // namespace

// Runs each name through two separate rules, so the vehicle colour and the plate colour of one
// name may differ.
TEST(VehicleColoursTest, ColourNamesGiveTheirSwatchesCompoundNamesBeforeWordsAndPlatesTheirFirstWord)
{
    // Colours are written as alpha, red, green, blue. A vehicle name without a match gives
    // 0xFF3E3C98, as the empty name shows, while a plate without a match gives zero, which has no
    // opacity.
    struct Case {
        const char* name;
        QRgb vehicle;
        QRgb plate;
    };
    // Plates: "pearl white" contains WHITE; "Silver" and "Maroon" hold no plate word.
    const Case cases[] = {
        {"pearl white", 0xFFFFFFFF, 0xFFFFFFFF},
        {"Jet Black", 0xFF000000, 0xFF000000},
        {"Metallic Blue", 0xFF1E3A8A, 0xFF2196F3},
        {"Silver Blue", 0xFF94A3B8, 0xFF2196F3},
        {"Silver", 0xFFE5E7EB, 0x00000000},
        {"Silky Silver", 0xFFD1D5DB, 0x00000000},
        {"Black and White", 0xFF000000, 0xFFFFFFFF},
        {"Maroon", 0xFF3E3C98, 0x00000000},
        {"", 0xFF3E3C98, 0x00000000},
        {"Yellow (Commercial)", 0xFFFFEB3B, 0xFFFFEB3B},
        {"Military", 0xFF3E3C98, 0xFF3F6212},
        {"Temporary", 0xFF3E3C98, 0x00000000},
        {"Red on White", 0xFFFFFFFF, 0xFFFFFFFF},
    };
    // "Silver Blue" has a vehicle swatch of its own, different from plain "Silver", while its
    // plate goes by the blue. "Red on White" gives white in both columns, so the order in which
    // the rules test words decides and not the order in the name.
    for (const Case& c : cases) {
        EXPECT_EQ(VehicleFieldHelper::getVehicleColor(QString::fromUtf8(c.name)).rgba(), c.vehicle) << c.name;
        EXPECT_EQ(VehicleFieldHelper::getPlateColor(QString::fromUtf8(c.name)).rgba(), c.plate) << c.name;
    }
    // The chip tables are keyed by upper-case names only.
    EXPECT_EQ(VehicleFieldHelper::getGearColorMap().value(QStringLiteral("AUTOMATIC")).rgba(), 0xFF3E3C98u);
    // contains is used here because value() on a missing key would quietly return a default
    // colour.
    EXPECT_FALSE(VehicleFieldHelper::getGearColorMap().contains(QStringLiteral("Automatic")));
    EXPECT_EQ(VehicleFieldHelper::getGearColorMap().value(QStringLiteral("SEMI-AUTOMATIC/AMT")).rgba(), 0xFF673AB7u);
    EXPECT_EQ(VehicleFieldHelper::getFuelColorMap().value(QStringLiteral("PETROL")).rgba(), 0xFFFF9800u);
    // The size is pinned, so adding or dropping a fuel chip has to be matched here.
    EXPECT_EQ(VehicleFieldHelper::getFuelColorMap().size(), 7);
}
