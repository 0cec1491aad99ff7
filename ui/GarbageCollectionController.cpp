#include "ui/GarbageCollectionController.h"

void GarbageCollectionController::TriggerGarbageCollection() {
    // Nothing to do: memory is released as it is freed, there is no collector to run.
}
