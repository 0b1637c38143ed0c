#pragma once
// The avatar of a More header: the newly picked photo, else a white person icon.

#include <functional>

class ProfileDetailController;
class QWidget;

std::function<QWidget*()> moreAvatarBuilder(ProfileDetailController* profile);
