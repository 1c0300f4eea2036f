#include "MultimediaModulePlugin.h"
