#pragma once
// An open file descriptor owned by one object, and the writes at an offset
// that the table and memo files make through it.
//
// Guarantees: the descriptor is closed with its owner; a write either puts
// every byte at its place or reports failure (interrupted calls are
// retried). Never: buffers or reorders writes.

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace platform::dbase {

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor();
  Descriptor(Descriptor&& other) noexcept;
  Descriptor& operator=(Descriptor&& other) noexcept;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

// open(2) with close-on-exec, retried when interrupted; -1 with errno set.
int openDescriptor(const std::filesystem::path& path, int flags);
// Whether an open failed for want of write permission.
bool deniedForWriting(int error);
bool writeAllAt(int fd, std::uint64_t offset, std::string_view bytes);

}  // namespace platform::dbase
