#pragma once

// Every widget that a layout can name, for the owners of layouts.
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/edit_text.h"
#include "ui/image.h"
#include "ui/node.h"
#include "ui/radio_button.h"
#include "ui/scene.h"
#include "ui/scroll_view.h"
#include "ui/slider.h"
#include "ui/text.h"
#include "ui/text_view.h"
