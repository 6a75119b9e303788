#pragma once

#include <QtGlobal>

namespace platform::imaging {

// For work that decodes and encodes pictures on several threads of its own,
// one picture a thread: the kit's own worker threads limited while it lives,
// so that the two kinds of threads do not compete for the cores; the limit
// in force before comes back at its end. Made and dropped on one thread,
// before the workers start and after they finish.
class KitThreadLimit {
  public:
    explicit KitThreadLimit(int threads = 1);
    ~KitThreadLimit();
    KitThreadLimit(const KitThreadLimit&) = delete;
    KitThreadLimit& operator=(const KitThreadLimit&) = delete;

  private:
    qulonglong previous_;
};

}  // namespace platform::imaging
