#pragma once

#include "platform/ZipReader.h"

namespace testsupport {

using platform::ZipReader;

} // namespace testsupport
