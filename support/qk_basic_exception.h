#pragma once
// The base of the support library's exception family. Every exception that
// the support library and the archive reader raise is a QKBasicException:
// an ordinary object thrown by value that carries a message, a code and an
// optional chain of inner exceptions (its causes). Each class also carries
// an identity of its own (class id and class name) that does not depend on
// the language's run-time type information.
//
// Nothing here is synchronised: the inner counters are plain integers and
// the class statics are process-wide. Exceptions are raised and handled on
// the main thread.

#include <string>

#include "platform/win_types.h"

namespace qk_std {

class QKBasicException {
 public:
  // The longest message: the working buffer holds this many characters plus
  // the terminator.
  static constexpr int kMessageBufferSize = 300;

  // Empty message, no inner exception, code 0.
  QKBasicException();
  // Shares the other's inner chain (the counter goes up by one); message and
  // code are copied.
  QKBasicException(const QKBasicException& other);
  QKBasicException& operator=(const QKBasicException& other);

  // The virtual operations, in the order of the table of virtual functions.
  // Those marked "per class" are defined anew by every class on its own
  // statics.

  // Per class. An exact test: a base class's id gives false.
  virtual bool IsClass(int classId) const;
  // Per class.
  virtual int GetClassId() const;
  // Per class.
  virtual const wchar_t* GetExceptionClassName() const;
  // Per class. A heap copy of the same class sharing the inner chain; null
  // when memory is exhausted. The caller owns the result.
  virtual QKBasicException* Clone() const;
  // Per class. False in every class of this library.
  virtual bool UsesResourceTexts() const;
  // Per class. The name of the module whose string table holds the texts.
  virtual const wchar_t* GetResourceModuleName() const;
  // Per class. Nothing reads it.
  virtual const wchar_t* GetAuxiliaryName() const;
  // Per class. Null until set, or until the first LoadMessage of a class that
  // uses resource texts looks the module up.
  virtual HMODULE GetResourceModule() const;
  // Per class.
  virtual void SetResourceModule(HMODULE module);

  // Stores id as the code. A class that uses resource texts also loads
  // string id of its resource module and expands the inserts into it; a
  // missing string gives an empty message. Any insert may be null.
  virtual void LoadMessage(UINT id, const wchar_t* insert1, const wchar_t* insert2, const wchar_t* insert3,
                           const wchar_t* insert4);
  virtual void LoadMessage(UINT id);

  virtual int GetCode() const;
  // GetClassId() in the high 16 bits plus the code, in 32-bit arithmetic.
  virtual int GetFullCode() const;

  // Appends a clone of the exception at the end of the chain; attaches
  // nothing when the clone cannot be made. A null pointer attaches nothing.
  virtual void AttachInner(const QKBasicException& exception);
  virtual void AttachInner(const QKBasicException* exception);
  virtual bool HasInner() const;
  // The first inner exception or null; ownership stays with the chain.
  virtual QKBasicException* GetInner() const;
  // Drops this object's reference to the chain: the last reference deletes
  // the inner exception (which releases its own chain in turn).
  virtual void ReleaseInner();

  // Never null: an empty message gives an empty text.
  virtual const wchar_t* GetMessageText() const;
  // The plain SetMessageText below, applied to the format's text.
  virtual void SetMessageText(const std::wstring& format, const wchar_t* insert1, const wchar_t* insert2,
                              const wchar_t* insert3, const wchar_t* insert4);
  virtual std::wstring CopyMessageText() const;

  // Per class. Drops the reference to the chain, then frees the message.
  virtual ~QKBasicException();

  // Puts the exception at the end of the chain (the inner link of the first
  // exception that has none, starting with this one) with a counter of its
  // own; from then on the chain owns it. Null changes nothing. When the
  // counter cannot be allocated the exception is deleted and nothing is
  // linked. Precondition: the exception is on the heap, owned by nobody else
  // and not already part of this chain.
  virtual void AdoptInner(QKBasicException* exception);

  // Replaces the message by the format with its inserts expanded, in a
  // working buffer of 300 characters: at most 299 characters are written.
  // "%%" writes one percent sign; "%1" to "%4" write the whole insert when it
  // is not null and fits below the limit, else nothing; a percent sign with
  // any other digit vanishes with the digit; a percent sign before anything
  // else, or at the end, is copied. A null format gives an empty message.
  void SetMessageText(const wchar_t* format, const wchar_t* insert1, const wchar_t* insert2, const wchar_t* insert3,
                      const wchar_t* insert4);

  static constexpr int kClassId = 1;
  static constexpr const wchar_t* kClassName = L"QKBasicException";

 private:
  // Takes a share of the other's chain; this object must hold none.
  void ShareInner(const QKBasicException& other);

  std::wstring m_strMessage;
  QKBasicException* m_pInner = nullptr;
  // Shared by every exception that refers to the same inner exception; null
  // exactly when m_pInner is null.
  int* m_pInnerCount = nullptr;
  int m_nCode = 0;

  static HMODULE s_hResourceModule;
};

}  // namespace qk_std
