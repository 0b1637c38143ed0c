#pragma once
// A settings or key file written the way the store writes its own: owner-only (a file that
// other users can read is refused, which is not what these tests are about).

#include "tests/store/store_test_support.h"

namespace bx::test {

inline void writeOwned(const QString& path, const QByteArray& bytes)
{
    writeRaw(path, bytes);
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

} // namespace bx::test
