/*
 * Holds colours as QRgb constants in 0xAARRGGBB order, so the first byte is the opacity: 0xFF is
 * solid, 0x4D is 77 of 255. There is no state; color() turns a constant into a QColor with its
 * alpha intact. Some constants are defined through another's name and follow it, while others only
 * repeat the same digits and have to be changed one by one. The groups are tuned apart from each
 * other, so one hue can carry different meanings in two of them.
 */
#pragma once
// The application's one palette; screens take every colour from here.

#include <QColor>

struct AppColors {
    static constexpr QRgb primaryColor = 0xFF3E3C98;
    // Takes its value from primaryColor, so changing the primary changes both; the lighter blues
    // are written out and stay put. A constant must be declared before another is defined through
    // it, so keep primaryColor above this line.
    static constexpr QRgb blue700 = primaryColor;
    static constexpr QRgb blue600 = 0xFF5452B6;
    static constexpr QRgb blue500 = 0xFF7A78C9;
    static constexpr QRgb primaryMedium = blue500;
    static constexpr QRgb blue200 = 0xFFCBC7F0;
    static constexpr QRgb blue100 = 0xFFE5E3F7;
    static constexpr QRgb blue50 = 0xFFF2F1FB;
    static constexpr QRgb background = 0xFFF7F6F2;
    static constexpr QRgb white = 0xFFFFFFFF;
    static constexpr QRgb redesignBackground = white;
    static constexpr QRgb border = 0xFFE4E4E4;
    static constexpr QRgb redesignSectionBorder = 0xFF94A3B8;
    static constexpr QRgb textFormFieldBackground = 0xFFF7F8F9;
    static constexpr QRgb blackText = 0xFF000000;
    static constexpr QRgb redText = 0xFFF04319;
    static constexpr QRgb red700 = 0xFFD32F2F;
    static constexpr QRgb green = 0xFF4CAF50;
    // Same digits as green but not tied to it: a new green leaves this one unchanged.
    static constexpr QRgb greenBorder = 0xFF4CAF50;
    static constexpr QRgb green700 = 0xFF388E3C;
    // Named 700 but it is the orange of shade 500; screens rely on this exact colour.
    static constexpr QRgb orange700 = 0xFFFF9800;
    static constexpr QRgb orange200 = 0xFFFFCC80;
    static constexpr QRgb grey = 0xFF9E9E9E;
    static constexpr QRgb grey50 = 0xFFFAFAFA;
    static constexpr QRgb grey100 = 0xFFF5F5F5;
    static constexpr QRgb grey200 = 0xFFEEEEEE;
    static constexpr QRgb grey300 = 0xFFE0E0E0;
    static constexpr QRgb grey400 = 0xFFBDBDBD;
    static constexpr QRgb grey500 = 0xFF9E9E9E;
    static constexpr QRgb grey600 = 0xFF757575;
    static constexpr QRgb grey700 = 0xFF616161;
    static constexpr QRgb grey900 = 0xFF212121;

    // Desktop pages: shadows, panels, page header, tables, page frames.
    static constexpr QRgb webCardShadow = 0x09000000;    // black at 3.5 %
    // Alpha 0x0F is 15 of 255, or 5.9 %. The colour bytes are all zero, so if the alpha gets lost
    // this paints solid black.
    static constexpr QRgb webSidebarShadow = 0x0F000000; // black at 6 %
    static constexpr QRgb webPanelBorder = 0xFFE5E7EB;
    static constexpr QRgb webTitleText = 0xFF111827;
    static constexpr QRgb webMutedText = 0xFF6B7280;
    static constexpr QRgb webBreadcrumbText = 0xFF6B7280;
    static constexpr QRgb webBreadcrumbLastText = 0xFF9CA3AF;
    static constexpr QRgb webIndigo = 0xFF4F46E5;
    static constexpr QRgb webTableHeaderBand = 0xFFF9FAFB;
    static constexpr QRgb webTableHeaderText = 0xFF6B7280;
    static constexpr QRgb webTableCellText = 0xFF374151;
    static constexpr QRgb webScrollHandle = 0xFFD1D5DB;
    static constexpr QRgb webScrollHandleHover = 0xFF9CA3AF;
    static constexpr QRgb webTableRule = 0xFFF3F4F6;
    static constexpr QRgb webTableRowSelected = 0xFFEEF2FF;
    // Differs from the selected fill by two steps in red and green (0xEE to 0xF0, 0xF2 to 0xF4)
    // and not at all in blue, so the two fills look nearly alike.
    static constexpr QRgb webTableRowHovered = 0xFFF0F4FF;
    static constexpr QRgb webTableRowEven = white;
    static constexpr QRgb webTableRowOdd = 0xFFF9FAFB;
    static constexpr QRgb webTableSelectionBar = webIndigo;

    // Status chips: fill, text and border of each look.
    static constexpr QRgb chipGreenFill = 0xFFECFDF5;
    static constexpr QRgb chipGreenText = 0xFF047857;
    static constexpr QRgb chipGreenBorder = 0xFFA7F3D0;
    static constexpr QRgb chipOrangeFill = 0xFFFFF7ED;
    static constexpr QRgb chipOrangeText = 0xFFC2410C;
    static constexpr QRgb chipOrangeBorder = 0xFFFED7AA;
    static constexpr QRgb chipBlueFill = 0xFFEFF6FF;
    static constexpr QRgb chipBlueText = 0xFF1D4ED8;
    static constexpr QRgb chipBlueBorder = 0xFFBFDBFE;
    static constexpr QRgb chipAmberFill = 0xFFFFFBEB;
    static constexpr QRgb chipAmberText = 0xFFB45309;
    static constexpr QRgb chipAmberBorder = 0xFFFDE68A;
    static constexpr QRgb chipRedFill = 0xFFFEF2F2;
    static constexpr QRgb chipRedText = 0xFFB91C1C;
    static constexpr QRgb chipRedBorder = 0xFFFECACA;
    static constexpr QRgb chipGreyFill = 0xFFF3F4F6;
    static constexpr QRgb chipGreyText = 0xFF6B7280;
    static constexpr QRgb chipGreyBorder = 0xFFE5E7EB;

    // Accents of statistic tiles (a tile tints itself from its accent).
    static constexpr QRgb statIndigo = webIndigo;
    static constexpr QRgb statGreen = 0xFF10B981;
    static constexpr QRgb statOrange = 0xFFF59E0B;
    static constexpr QRgb statRed = 0xFFEF4444;
    static constexpr QRgb statRedBackground = 0xFFFEF2F2;

    // Generic list card: drafts, avatars, its action buttons, reminder chips and grade badges.
    static constexpr QRgb statusChipGreyText = 0xFF4B5563;
    // The draft fill and strip text follow the amber chip, but draftDash and draftStripFill are
    // written out, so retuning the chip shifts only half of the draft look.
    static constexpr QRgb draftCardFill = chipAmberFill;
    static constexpr QRgb draftDash = 0xFFFCD34D;
    static constexpr QRgb draftStripFill = 0xFFFEF3C7;
    static constexpr QRgb draftStripText = chipAmberText;
    // Valid indexes are 0 to 5 and nothing here checks the range. An index that can run past the
    // end has to be wrapped first: 8 modulo 6 gives 2, which is 0xFFF59E0B.
    static constexpr QRgb listAvatarPalette[6] = {0xFF6366F1, 0xFF10B981, 0xFFF59E0B, 0xFFEF4444, 0xFF3B82F6, 0xFF8B5CF6};
    static constexpr QRgb cardCallAction = 0xFF2E7D32;
    static constexpr QRgb cardWhatsAppAction = 0xFF075E54;
    static constexpr QRgb cardPdfAction = 0xFF1E3A8A;
    static constexpr QRgb cardPrintAction = 0xFFB7791F;
    static constexpr QRgb cardSharePdfAction = 0xFF0F766E;
    static constexpr QRgb cardHistoryAction = 0xFF553C9A;
    static constexpr QRgb cardActivityAction = 0xFF97266D;
    static constexpr QRgb cardEmailAction = 0xFFC05621;
    static constexpr QRgb cardDeleteAction = 0xFF9B2C2C;
    // The compact colours are separate from the card ones: call is 0xFF10B981 here and 0xFF2E7D32
    // in cardCallAction, so a change to one set leaves the other as it is.
    static constexpr QRgb compactCallAction = 0xFF10B981;
    static constexpr QRgb compactHistoryAction = 0xFF8B5CF6;
    static constexpr QRgb compactViewAction = 0xFF6B7280;
    static constexpr QRgb cardAmountText = 0xFF0F766E;
    static constexpr QRgb cardNumberText = 0xFF2563EB;
    static constexpr QRgb cardTitleText = 0xFF111827;
    static constexpr QRgb cardMutedText = 0xFF6B7280;
    static constexpr QRgb cardBorder = 0xFFE5E7EB;
    static constexpr QRgb listRowSelectionBorder = 0xFF30328F;
    static constexpr QRgb reminderDueIcon = 0xFFD97706;
    static constexpr QRgb reminderDueText = 0xFFB45309;
    static constexpr QRgb reminderDueFill = 0xFFFEF3C7;
    // The colour part matches statOrange, not reminderDueIcon, so a new icon colour does not carry
    // over to the border.
    static constexpr QRgb reminderDueBorder = 0x4DF59E0B; // 0xFFF59E0B at 30 %
    static constexpr QRgb reminderKmIcon = 0xFF2563EB;
    static constexpr QRgb reminderKmText = 0xFF1D4ED8;
    static constexpr QRgb reminderKmFill = 0xFFEFF6FF;
    static constexpr QRgb reminderKmBorder = 0x4D3B82F6; // 0xFF3B82F6 at 30 %
    static constexpr QRgb reminderExpiryIcon = 0xFFDC2626;
    static constexpr QRgb reminderExpiryText = 0xFFB91C1C;
    static constexpr QRgb reminderExpiryFill = 0xFFFEE2E2;
    // Being see-through, this border depends on what lies behind it: over white, 77 of 255 gives
    // about (250, 199, 199), and over reminderExpiryFill it comes out a little darker.
    static constexpr QRgb reminderExpiryBorder = 0x4DEF4444; // alpha 77 of 255
    static constexpr QRgb gradeAFill = 0xFFEAF3DE;
    static constexpr QRgb gradeAText = 0xFF3B6D11;
    static constexpr QRgb gradeBFill = 0xFFE6F1FB;
    static constexpr QRgb gradeBText = 0xFF185FA5;
    static constexpr QRgb gradeCFill = 0xFFFAEEDA;
    static constexpr QRgb gradeCText = 0xFF854F0B;
    static constexpr QRgb gradeDFill = 0xFFFCEBEB;
    static constexpr QRgb gradeDText = 0xFFA32D2D;
    static constexpr QRgb gradeOtherFill = 0xFFF3F4F6;
    static constexpr QRgb gradeOtherText = 0xFF4B5563;

    // Image source sheet.
    static constexpr QRgb sheetHandle = 0xFFCBD5E1;
    static constexpr QRgb sheetCloseFill = 0xFFF1F5F9;
    static constexpr QRgb sheetCloseIcon = 0xFF64748B;
    static constexpr QRgb sheetOptionLabel = 0xFF1E293B;
    static constexpr QRgb sheetOptionFill = 0xFFF8FAFC;
    static constexpr QRgb sheetOptionBorder = 0xFFF1F5F9;
    static constexpr QRgb cameraTile = 0xFFE0F2FE;
    static constexpr QRgb cameraAccent = 0xFF0284C7;
    static constexpr QRgb galleryTile = 0xFFF3E8FF;
    static constexpr QRgb galleryAccent = 0xFF7C3AED;
    static constexpr QRgb pdfTile = 0xFFFEE2E2;
    static constexpr QRgb pdfAccent = 0xFFEF4444;

    // Accounting entries: the accent of each voucher type and side (chips, labels), and the
    // fills of ledger amount cells, whose text takes the matching accent.
    static constexpr QRgb entrySales = 0xFF0D9488;
    static constexpr QRgb entryPurchase = 0xFF7C3AED;
    static constexpr QRgb entryBank = 0xFF2563EB;    // bank, cash/bank, other ledger cells
    static constexpr QRgb entryCash = 0xFF059669;
    static constexpr QRgb entryJournal = 0xFF0284C7;
    static constexpr QRgb entryGstExpense = 0xFFD97706;
    static constexpr QRgb entryReceipt = 0xFF16A34A; // receipt, credit, credit note, inward
    static constexpr QRgb entryPayment = 0xFFF04319; // payment, debit, debit note, outward
    static constexpr QRgb entryOther = 0xFF6B7280;
    // The ledger fills are solid pale colours, not their accents at low alpha, so a new
    // entryPayment or entryReceipt does not retint the cells.
    static constexpr QRgb ledgerDebitFill = 0xFFFEF2F2;
    static constexpr QRgb ledgerCreditFill = 0xFFF0FDF4;
    static constexpr QRgb ledgerOtherFill = 0xFFEFF6FF;

    // Day-book voucher accents; their badges take the same colour at alpha 0x1F.
    static constexpr QRgb dayBookSale = 0xFF16A34A;     // sales and invoices
    // This teal is entrySales in the group above, while the green of dayBookSale is entryReceipt:
    // sale and receipt trade colours between the two groups. Merging the constants by name would
    // change what users see.
    static constexpr QRgb dayBookReceipt = 0xFF0D9488;  // receipts and payments in
    static constexpr QRgb dayBookPayment = 0xFFDC2626;  // payments out and expenses
    static constexpr QRgb dayBookPurchase = 0xFF2563EB;
    // Contra has the violet of entryPurchase, while dayBookPurchase has the blue of entryBank.
    static constexpr QRgb dayBookContra = 0xFF7C3AED;
    static constexpr QRgb dayBookJournal = 0xFFD97706;
    static constexpr QRgb dayBookCreditNote = 0xFF0284C7;
    static constexpr QRgb dayBookDebitNote = 0xFFE11D48;
    static constexpr QRgb dayBookOther = 0xFF6B7280;

    // fromRgba keeps the alpha, whereas the plain QColor(QRgb) constructor ignores it and yields
    // an opaque colour. Built that way, reminderKmBorder would turn from 30 % into solid
    // 0xFF3B82F6.
    static QColor color(QRgb argb) { return QColor::fromRgba(argb); }
};
