#include "EtiquetteTestSupport.h"
