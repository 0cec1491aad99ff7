#include "ui/GarbageCollectionController.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void GarbageCollectionController::TriggerGarbageCollection() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
