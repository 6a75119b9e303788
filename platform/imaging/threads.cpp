/*
 * Lowers the imaging library's process-wide thread limit on construction and puts the saved value
 * back on destruction, so nested limits must end in reverse order.
 */
#include "platform/imaging/threads.h"

#include "platform/imaging/kit.h"

namespace platform::imaging {

KitThreadLimit::KitThreadLimit(int threads) {
    kit::ensureInitialised();
    previous_ = MagickCore::GetMagickResourceLimit(MagickCore::ThreadResource);
    MagickCore::SetMagickResourceLimit(MagickCore::ThreadResource,
                                       static_cast<MagickCore::MagickSizeType>(threads));
}

KitThreadLimit::~KitThreadLimit() {
    MagickCore::SetMagickResourceLimit(MagickCore::ThreadResource, previous_);
}

}  // namespace platform::imaging
