#include "support/qk_basic_exception.h"

#include <cstdint>
#include <new>
#include <utility>

#include "support/resource_module.h"

namespace qk_std {
namespace {

constexpr UINT kMessageLimit = QKBasicException::kMessageBufferSize - 1;

// The buffer that every class using resource texts loads its strings into.
wchar_t g_szResourceText[QKBasicException::kMessageBufferSize];

// The text must not be null; SetMessageText tests each insert before measuring it.
std::size_t TextLength(const wchar_t* text) {
  std::size_t length = 0;
  while (text[length] != L'\0') ++length;
  return length;
}

}  // namespace

HMODULE QKBasicException::s_hResourceModule = nullptr;

QKBasicException::QKBasicException() = default;

QKBasicException::QKBasicException(const QKBasicException& other)
    : m_strMessage(other.m_strMessage), m_nCode(other.m_nCode) {
  ShareInner(other);
}

QKBasicException& QKBasicException::operator=(const QKBasicException& other) {
  if (this == &other) return *this;
  // Take everything from the other first: it may be part of this object's
  // own chain, which the release can delete.
  std::wstring strMessage = other.m_strMessage;
  const int nCode = other.m_nCode;
  QKBasicException* pInner = other.m_pInner;
  int* pInnerCount = other.m_pInnerCount;
  // The share is taken before the release. With a chain this -> A -> B and A assigned to this, B's
  // counter goes from 1 to 2, deleting A brings it back to 1, and B survives as the new inner
  // exception.
  if (pInnerCount) ++*pInnerCount;
  ReleaseInner();
  m_pInner = pInner;
  m_pInnerCount = pInnerCount;
  m_strMessage = std::move(strMessage);
  m_nCode = nCode;
  return *this;
}

// A virtual call made in a destructor runs this class's ReleaseInner, even while a derived object
// is being destroyed.
QKBasicException::~QKBasicException() { ReleaseInner(); }

void QKBasicException::ShareInner(const QKBasicException& other) {
  m_pInner = other.m_pInner;
  m_pInnerCount = other.m_pInnerCount;
  if (m_pInnerCount) ++*m_pInnerCount;
}

bool QKBasicException::IsClass(int classId) const { return classId == kClassId; }
int QKBasicException::GetClassId() const { return kClassId; }
const wchar_t* QKBasicException::GetExceptionClassName() const { return kClassName; }
QKBasicException* QKBasicException::Clone() const { return new (std::nothrow) QKBasicException(*this); }
bool QKBasicException::UsesResourceTexts() const { return false; }
const wchar_t* QKBasicException::GetResourceModuleName() const { return L""; }
const wchar_t* QKBasicException::GetAuxiliaryName() const { return L""; }
HMODULE QKBasicException::GetResourceModule() const { return s_hResourceModule; }
void QKBasicException::SetResourceModule(HMODULE module) { s_hResourceModule = module; }

void QKBasicException::LoadMessage(UINT id, const wchar_t* insert1, const wchar_t* insert2, const wchar_t* insert3,
                                   const wchar_t* insert4) {
  m_nCode = static_cast<int>(id);
  // Without resource texts only the code changes; an earlier message stays as it was.
  if (!UsesResourceTexts()) return;
  // A module that was found is kept for later calls, while a null result is looked up again next
  // time.
  if (!GetResourceModule()) SetResourceModule(FindResourceModule(GetResourceModuleName()));
  const int loaded = LoadResourceString(GetResourceModule(), id, g_szResourceText, kMessageBufferSize);
  if (loaded <= 0) {
    m_strMessage.clear();
    return;
  }
  SetMessageText(g_szResourceText, insert1, insert2, insert3, insert4);
}

void QKBasicException::LoadMessage(UINT id) { LoadMessage(id, nullptr, nullptr, nullptr, nullptr); }

int QKBasicException::GetCode() const { return m_nCode; }

int QKBasicException::GetFullCode() const {
  // Class id 1 with code 5 gives 65536 + 5 = 65541. The sum is unsigned so that it wraps; a
  // negative code borrows from the class half, as code -1 gives 65535.
  const auto full = (static_cast<std::uint32_t>(GetClassId()) << 16) + static_cast<std::uint32_t>(m_nCode);
  return static_cast<int>(full);
}

void QKBasicException::AttachInner(const QKBasicException& exception) { AdoptInner(exception.Clone()); }

void QKBasicException::AttachInner(const QKBasicException* exception) {
  if (exception) AdoptInner(exception->Clone());
}

bool QKBasicException::HasInner() const { return m_pInner != nullptr; }
QKBasicException* QKBasicException::GetInner() const { return m_pInner; }

void QKBasicException::ReleaseInner() {
  if (!m_pInnerCount) return;
  QKBasicException* pInner = m_pInner;
  int* pInnerCount = m_pInnerCount;
  // The links are cleared before anything is deleted, so this object no longer refers to the chain
  // while the inner destructor runs and releases its own link.
  m_pInner = nullptr;
  m_pInnerCount = nullptr;
  if (*pInnerCount == 1) {
    delete pInnerCount;
    delete pInner;
  } else {
    --*pInnerCount;
  }
}

void QKBasicException::AdoptInner(QKBasicException* exception) {
  if (!exception) return;
  // The new link goes on the last exception. When that one is shared, every copy that reaches it
  // sees the addition; when this object has no inner exception, only this object changes.
  QKBasicException* pLast = this;
  while (pLast->m_pInner) pLast = pLast->m_pInner;
  // The counter is made before linking, so that pointer and counter are set together or not at
  // all.
  int* pInnerCount = new (std::nothrow) int(1);
  if (!pInnerCount) {
    delete exception;
    return;
  }
  pLast->m_pInner = exception;
  pLast->m_pInnerCount = pInnerCount;
}

const wchar_t* QKBasicException::GetMessageText() const { return m_strMessage.c_str(); }

void QKBasicException::SetMessageText(const std::wstring& format, const wchar_t* insert1, const wchar_t* insert2,
                                      const wchar_t* insert3, const wchar_t* insert4) {
  SetMessageText(format.c_str(), insert1, insert2, insert3, insert4);
}

std::wstring QKBasicException::CopyMessageText() const { return m_strMessage; }

void QKBasicException::SetMessageText(const wchar_t* format, const wchar_t* insert1, const wchar_t* insert2,
                                      const wchar_t* insert3, const wchar_t* insert4) {
  if (!format) {
    m_strMessage.clear();
    return;
  }
  const wchar_t* const inserts[] = {insert1, insert2, insert3, insert4};
  std::wstring text;
  const wchar_t* p = format;
  while (*p != L'\0' && text.size() < kMessageLimit) {
    if (p[0] == L'%' && p[1] == L'%') {
      text += L'%';
      p += 2;
    } else if (p[0] == L'%' && p[1] >= L'0' && p[1] <= L'9') {
      // An insert that would pass the limit is left out whole, never cut.
      const int n = p[1] - L'0';
      const wchar_t* insert = (n >= 1 && n <= 4) ? inserts[n - 1] : nullptr;
      if (insert) {
        const std::size_t length = TextLength(insert);
        if (text.size() + length < kMessageLimit) text.append(insert, length);
      }
      p += 2;
    } else {
      text += *p++;
    }
  }
  m_strMessage = std::move(text);
}

}  // namespace qk_std
