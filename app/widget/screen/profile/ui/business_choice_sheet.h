#pragma once
// The sheets of the nature of business, core business and service pickers that the business
// profile and branch pages open over the shared lookup lists. The holders name the choice's
// selections, texts and toggles alike; only their marks differ, so those come as members.

#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/option_sheet/option_sheet.h"
#include "platform/state/rx.h"
#include "platform/state/bound.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace ProfileFormParts {

template <class Holder>
struct ChoiceMarks {
    bx::Rx<bool> Holder::*error;
    bx::Rx<bool> Holder::*valid;
};

// 0: nature of business and 1: core business, single choices that close the sheet; 2: the
// services, several.
template <class Holder>
void openBusinessChoiceSheet(QWidget* page, Holder* raw, int which, ChoiceMarks<Holder> natureMarks, ChoiceMarks<Holder> coreMarks,
                             ChoiceMarks<Holder> serviceMarks)
{
    CustomListController* lists = bx::screenController<CustomListController>();
    const QPointer<Holder> h(raw);
    if (which == 0) {
        QStringList names;
        for (const CategoryData& row : lists->businessCategoryList.peek())
            names << row.name.value_or(QString());
        showBottomSheetFunc(page, {raw, raw->*natureMarks.error}, {raw, raw->*natureMarks.valid}, {raw, raw->categorySelection}, names,
                            [h](int index, QWidget* sheet) {
                                if (h)
                                    h->toggleCategorySelected(index);
                                AppDialogHelper::close(sheet);
                            },
                            SelectionType::radio, raw->natureOfBusinessController, QStringLiteral("Nature of Business"));
    } else if (which == 1) {
        QStringList names;
        for (const SubCategoryData& row : lists->businessSubCategoryList.peek())
            names << row.name.value_or(QString());
        showBottomSheetFunc(page, {raw, raw->*coreMarks.error}, {raw, raw->*coreMarks.valid}, {raw, raw->subCategorySelection}, names,
                            [h](int index, QWidget* sheet) {
                                if (h)
                                    h->toggleSubCategorySelected(index);
                                AppDialogHelper::close(sheet);
                            },
                            SelectionType::radio, raw->coreBusinessController, QStringLiteral("Core Business"));
    } else {
        const QList<SubCategoryServiceListData> services = lists->businessServiceList.peek();
        QStringList names;
        for (const SubCategoryServiceListData& row : services)
            names << row.name.value_or(QString());
        showBottomSheetFunc(page, {raw, raw->*serviceMarks.error}, {raw, raw->*serviceMarks.valid}, {raw, raw->serviceSelection}, names,
                            [h, services](int index, QWidget*) {
                                if (h && index >= 0 && index < services.size() && services[index].id)
                                    h->toggleServiceSelected(*services[index].id);
                            },
                            SelectionType::checkbox, raw->serviceNameController, QStringLiteral("Service Name"));
    }
}

} // namespace ProfileFormParts
