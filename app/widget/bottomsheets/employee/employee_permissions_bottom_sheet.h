#pragma once
// The permission sheet over the employee form's controller.

class GenericEmployeeController;
class QWidget;

class EmployeePermissionsBottomSheet {
public:
    static void show(QWidget* context, GenericEmployeeController* controller);
    // Whether every flag of `category` is set; false beyond the flag lists, true for an empty one.
    static bool isAllSelected(const GenericEmployeeController* controller, int category);
};
