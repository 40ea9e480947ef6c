#include "app/ui/fontwarmup.h"

#ifdef VELNORA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontWarmUp::FontWarmUp()
{
#ifdef VELNORA_HAVE_FONTCONFIG
    // FcInit() may run alongside the toolkit's own first call: fontconfig
    // keeps whichever configuration is loaded first.
    m_thread = std::thread([] { FcInit(); });
#endif
}

FontWarmUp::~FontWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}
