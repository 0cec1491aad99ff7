/*
 * Defines the virtual destructor that lets implementers be destroyed through the interface.
 */
#include "scene/ISmashGlassAction.h"

ISmashGlassAction::~ISmashGlassAction() = default;
