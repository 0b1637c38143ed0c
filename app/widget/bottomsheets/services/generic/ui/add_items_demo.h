#pragma once
// "Add Items" on the garage owner's job card tab until the job card page takes that place:
// it chooses the first vehicle of the business in the job sheet engine and opens the item
// picker with Complaints, Services and Spare Parts over the engine's picker.

class QWidget;

QWidget* makeAddItemsDemo(QWidget* parent);
