#pragma once
// The tree of a VBScript block, as the parser reads it and the code
// generator writes it out. Names keep their spelling; what they stand for
// is the generator's to resolve.

#include <memory>
#include <string>
#include <vector>

namespace web::vbscript {

struct Expr;
struct Stmt;
using ExprPtr = std::unique_ptr<Expr>;
using StmtPtr = std::unique_ptr<Stmt>;
using Block = std::vector<StmtPtr>;

struct Expr {
  enum class Kind {
    kNumber,  // number
    kString,  // text
    kDate,    // text: as written between the "#"
    kTrue,
    kFalse,
    kEmpty,
    kNull,
    kNothing,
    kName,    // text: a name
    kWith,    // the object of the innermost With, as in ".name"
    kMember,  // object.text
    kCall,    // target(arguments): a call, an index or a default member
    kParen,   // (operand): a value, never a reference
    kUnary,   // text ("-", "not") operand
    kBinary,  // left text right; text is an operator or a lower-case keyword
  };
  Kind kind = Kind::kEmpty;
  int line = 1;
  std::string text;
  double number = 0;
  ExprPtr left;                    // the operand, object, target or left side
  ExprPtr right;                   // the right side
  std::vector<ExprPtr> arguments;  // of a call; null where one was left out
};

struct Parameter {
  std::string name;
  bool byValue = false;
  bool array = false;  // written name()
};

// A name and its bounds in Dim, ReDim and the like: "a", "a()", "a(3, 4)".
struct Declared {
  std::string name;
  bool array = false;
  std::vector<ExprPtr> bounds;
};

struct CaseClause {
  std::vector<ExprPtr> values;  // empty: Case Else
  Block body;
  int line = 1;
};

struct ElseIf {
  ExprPtr condition;
  Block body;
  int line = 1;
};

struct Stmt {
  enum class Kind {
    kAssign,         // target = value (Let)
    kSet,            // Set target = value
    kCall,           // target, arguments: a call made as a statement
    kDim,            // declared: Dim, Public, Private
    kReDim,          // declared, preserve
    kConst,          // declared names with values
    kIf,             // condition, body, elseIfs, elseBody
    kFor,            // variable = start To end [Step step]
    kForEach,        // For Each variable In collection
    kDo,             // Do [While|Until c] ... Loop [While|Until c]
    kWhile,          // While c ... Wend
    kSelect,         // Select Case value, cases
    kWith,           // With value ... End With
    kExit,           // text: "sub", "function", "for", "do"
    kOnErrorResume,  // On Error Resume Next
    kOnErrorGoto0,   // On Error GoTo 0
    kErase,          // Erase target
    kRandomize,      // Randomize [value]
    kNothing,        // Option Explicit, Stop: nothing to do
  };
  Kind kind = Kind::kNothing;
  int line = 1;
  ExprPtr target;                  // assigned, called or erased; a For's variable
  ExprPtr value;                   // assigned; For's start; For Each's collection; Select's and With's value
  std::vector<ExprPtr> arguments;  // of a call statement
  bool argumentsInParens = false;  // "Call f(a)" or "f(a)": the parentheses belong to the call
  std::vector<Declared> declared;
  std::vector<ExprPtr> constants;  // one value for each declared name of a Const
  bool preserve = false;
  ExprPtr condition;            // If's; a loop's
  bool until = false;           // the loop runs until the condition holds
  bool conditionAtEnd = false;  // Loop While/Until
  ExprPtr end;                  // For's
  ExprPtr step;                 // For's, or null
  Block body;
  std::vector<ElseIf> elseIfs;
  Block elseBody;
  bool hasElse = false;
  std::vector<CaseClause> cases;
  std::string text;
};

struct Procedure {
  std::string name;
  bool isFunction = false;
  std::vector<Parameter> parameters;
  Block body;
  int line = 1;
};

struct Script {
  std::vector<Procedure> procedures;
  Block body;  // the statements outside procedures, in order
};

}  // namespace web::vbscript
