// SPDX-License-Identifier: MIT
// The window-object class library in one include.
#pragma once

#include "platform/objects/application.h"
#include "platform/objects/dialog.h"
#include "platform/objects/message.h"
#include "platform/objects/response_table.h"
#include "platform/objects/window.h"
#include "platform/objects/window_object.h"
