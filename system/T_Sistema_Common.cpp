/*
 * Creates the concrete participants list here, so the header needs only its base type.
 */
#include "system/T_Sistema_Common.h"

#include "core/TListaSoci.h"

T_Sistema_Common::T_Sistema_Common() : Soci(std::make_unique<TListaSoci>()) {}

T_Sistema_Common::~T_Sistema_Common() = default;
