/*
 * Defining the destructor here gives the interface's vtable a single home.
 */
#include "audio/IOnOffState.h"

IOnOffState::~IOnOffState() = default;
