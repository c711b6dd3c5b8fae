#include "system/GeneratoreCasuale.h"

uint32_t SemeCasuale = 0;
