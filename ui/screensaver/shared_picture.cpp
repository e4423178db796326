/*
 * Makes a System V shared memory segment large enough for a 32-bit-per-pixel picture, maps it into
 * this process, attaches it to the X server through MIT-SHM, and wraps it in a QImage that paints
 * straight into it. Create takes these steps in order and undoes the earlier ones when a later one
 * fails. The destructor drops the image, sends the server its detach, and only then unmaps the
 * memory here.
 */
#include "screensaver/shared_picture.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>

namespace nebulor {
namespace {

// Only whether the server answers the version query matters, not the version it reports, so the
// reply is freed at once and its pointer is only compared with null.
bool ServerSharesMemory(xcb_connection_t* c) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_shm_id);
    if (extension == nullptr || extension->present == 0) return false;
    auto* version = xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr);
    std::free(version);
    return version != nullptr;
}

}  // namespace

std::unique_ptr<SharedPicture> SharedPicture::Create(xcb_connection_t* c, QSize size) {
    if (size.isEmpty() || !ServerSharesMemory(c)) return nullptr;
    // Four bytes a pixel, computed in size_t: 1920x1080 gives 8294400 bytes with no int overflow.
    const std::size_t bytes = static_cast<std::size_t>(size.width()) * size.height() * 4;
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return nullptr;
    void* memory = shmat(id, nullptr, 0);
    // shmat reports failure as (void*)-1, not null; the segment is removed so it does not outlive
    // the failed attempt.
    if (memory == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return nullptr;
    }
    const xcb_shm_seg_t segment = xcb_generate_id(c);
    // A server on another machine refuses the attach.
    xcb_generic_error_t* error = xcb_request_check(c, xcb_shm_attach_checked(c, segment, id, 1));
    // Attached or not, the segment goes once the last process detaches it.
    shmctl(id, IPC_RMID, nullptr);
    // IPC_RMID is already set, so the local detach here frees the segment.
    if (error != nullptr) {
        std::free(error);
        shmdt(memory);
        return nullptr;
    }
    return std::unique_ptr<SharedPicture>(new SharedPicture(c, memory, segment, size));
}

// The row stride is width*4, which matches the bytes Create allocated; the QImage does not own the
// memory.
SharedPicture::SharedPicture(xcb_connection_t* connection, void* memory, xcb_shm_seg_t segment,
                             QSize size)
    : connection_(connection),
      memory_(memory),
      segment_(segment),
      image_(static_cast<uchar*>(memory), size.width(), size.height(), size.width() * 4,
             QImage::Format_RGB32) {}

// The image is emptied first so it no longer refers to memory that shmdt unmaps; the flush sends
// the detach before that unmap.
SharedPicture::~SharedPicture() {
    image_ = QImage();
    // The server keeps its own attachment until it takes the detach.
    xcb_shm_detach(connection_, segment_);
    xcb_flush(connection_);
    shmdt(memory_);
}

}  // namespace nebulor
