#include "pages/switching/QosPages.h"

#include "app/api/PageRegistry.h"

void RegisterQosPages()
{
}
