#include "Entity_Theme.h"

Entity_Theme::Entity_Theme() = default;
