/*
 * Defines the default constructor: every text field starts empty and the type at zero.
 */
#include "SystemMessageObj.h"

SystemMessageObj::SystemMessageObj() = default;
