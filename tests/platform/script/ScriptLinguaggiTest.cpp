// The same small programs in the three syntaxes must give the same value.
#include "platform/script/TScript.h"

#include <gtest/gtest.h>

namespace {

// Runs equivalent programs written in the three syntaxes and requires one and the same integer
// from them. Each entry of Casi holds a source whose function Calcola folds many features into a
// sum, so a feature that goes wrong shifts the total. The test sets syntax and lines, registers
// the host function and constant through RegistraOspite, compiles, calls Calcola by name and
// compares. The last entry is Basic alone and covers the two spellings of else-if.
struct CasoLinguaggio {
    const char* nome;
    const char* sintassi;
    const char* sorgente;
    // For "varie" it is 1140. After the swap 2 * 10 + 1 = 21, plus Base gives 121; the bitwise
    // part is 2 or 9 = 11; the shift gives 16; -7 / 2 cut towards zero gives -3, twice; the
    // remainder is -1; Segno gives -1 + 0 + 1000 = 999.
    int64_t atteso;
};

// Host J returns 77: a local j must shadow it, a function without one sees it.
void RegistraOspite(TScript& s) {
    // ASSERT_TRUE can stand here because the function returns void; a failure leaves only this
    // helper, and the calling test goes on.
    ASSERT_TRUE(s.AggiungiFunzione("Function J : integer", [](const TValoreScript*, int, TValoreScript& r, QString&) {
        // The value goes out through r, while the returned bool only tells whether the call
        // succeeded.
        r.ImpostaIntero(77);
        return true;
    }));
    // The sources write it sabato and SABATO, so constants too are found without regard to case.
    ASSERT_TRUE(s.AggiungiCostante("Sabato", "Byte", TValoreScript::DaIntero(7)));
}

// 55 (loop) + 1000 (real division, div, mod, concatenation) + 120 (recursion)
// + 6 (local j = 3 doubled) + 3 (j, not the host J) + 77 (host J) + 7 (constant)
constexpr int64_t AttesoBase = 55 + 1000 + 120 + 6 + 3 + 77 + 7;

// For "controllo" the total is 6145. The squares of 1, 3 and 4 give 26, since 2 is skipped and 5
// leaves the loop; the branch for 26 adds 100; counting by 2 until at least 7 stops at 8; the
// downward loop adds 3000 + 2000 + 1000; g goes from 10 to 11. The else-if case gives each call
// its own decimal digit, 54321, so a wrong digit names the branch that failed.
const CasoLinguaggio Casi[] = {
    {"base", "PascalScript", R"(
function Fatt(n: Integer): Integer;
begin
  if n <= 1 then Result := 1 else Result := n * FATT(n - 1);
end;
function Doppio(x: Integer): Integer;
begin
  Doppio := x * 2;
end;
function Ospite: Integer;
begin
  Result := J;
end;
Function Calcola : Integer;
var i, j, s: Integer; r: Double; t: String;
begin
  s := 0;
  for i := 1 to 10 do s := s + i;   { 55 }
  j := 0;
  while j < 3 do j := j + 1;
  r := 7 / 2;
  t := 'a' + 'b' + IntToStr(17 div 5) + IntToStr(17 mod 5);  (* ab32 *)
  if (r = 3.5) and (t = 'ab32') then s := s + 1000;
  Result := s + fatt(5) + doppio(j) + J + ospite + sabato;
end;
begin
end.
)", AttesoBase},
    {"base", "BasicScript", R"(
Function Fatt(n)
  If n <= 1 Then
    Fatt = 1
  Else
    Fatt = n * FATT(n - 1)
  End If
End Function
Function Doppio(x)
  return x * 2
End Function
Function Ospite
  Ospite = J
End Function
Function Calcola
  Dim i, j, s, r, t
  s = 0
  For i = 1 To 10
    s = s + i
  Next
  j = 0
  Do While j < 3
    j = j + 1
  Loop
  r = 7 / 2 ' a real
  t = "a" & "b" & CStr(17 \ 5) + CStr(17 Mod 5)
  If r = 3.5 And t = "ab32" Then s = s + 1000
  Calcola = s + fatt(5) + doppio(j) + J + ospite() + SABATO
End Function
)", AttesoBase},
    {"base", "JScript", R"(
function fatt(n) { if (n <= 1) return 1; return n * FATT(n - 1); }
function doppio(x) { return x * 2; }
function ospite() { return J; }
function calcola() {
  var i, j = 0, s = 0, r, t;
  for (i = 1; i <= 10; i++) s += i;
  while (j < 3) j++;
  r = 7 / 2; /* a real */
  t = "a" + "b" + Trunc(17 / 5) + (17 % 5);
  if (r == 3.5 && t == "ab32") s = s + 1000;
  return s + fatt(5) + doppio(j) + J + ospite() + sabato;
}
)", AttesoBase},

    // Arrays, break / continue, case / select / switch, repeat-style loops, strings.
    {"controllo", "PascalScript", R"(
var g: Integer;
function Calcola: Integer;
var a: array[1..5] of Integer; i, k: Integer; s: String;
begin
  for i := 1 to 5 do a[i] := i * i;
  k := 0;
  for i := 1 to 5 do
  begin
    if i = 2 then continue;
    if i = 5 then break;
    k := k + a[i];
  end;
  case k of
    1..25: k := 0;
    26, 27: k := k + 100;
  else
    k := -1;
  end;
  i := 0;
  repeat Inc(i, 2) until i >= 7;
  s := Copy('abcdef', 2, 3);
  if (Length(s) = 3) and (UpperCase(s) = 'BCD') and not (i <> 8) then k := k + i;
  for i := 3 downto 1 do k := k + 1000 * i;
  g := g + 1;
  Result := k + g;
end;
begin
  g := 10;
end.
)", 126 + 8 + 6000 + 11},
    {"controllo", "BasicScript", R"(
Dim g
g = 10
Function Calcola
  Dim a(5), i, k, s
  For i = 1 To 5
    a(i) = i * i
  Next i
  k = 0
  For i = 1 To 5
    If i = 5 Then Exit For
    If i <> 2 Then k = k + a(i)
  Next
  Select Case k
    Case 1 To 25
      k = 0
    Case 26, 27
      k = k + 100
    Case Else
      k = -1
  End Select
  i = 0
  Do
    i = i + 2
  Loop Until i >= 7
  REM a comment of the old kind
  s = Mid("abcdef", 2, 3)
  If Len(s) = 3 And UCase(s) = "BCD" And Not (i <> 8) Then k = k + i
  For i = 3 To 1 Step -1
    k = k + 1000 * i
  Next
  g = g + 1
  return k + g
End Function
)", 126 + 8 + 6000 + 11},
    {"controllo", "JScript", R"(
var g = 10;
function Calcola() {
  var a = new Array(6), i, k = 0, s;
  for (i = 1; i <= 5; i++) a[i] = i * i;
  for (i = 1; i <= 5; i++) {
    if (i == 2) continue;
    if (i == 5) break;
    k += a[i];
  }
  switch (k) {
    case 26:
    case 27: k = k + 100; break;
    default: k = -1;
  }
  i = 0;
  do { i += 2; } while (i < 7);
  s = Copy("abcdef", 2, 3);  // a line comment
  if (s.length == 3 && UpperCase(s) == "BCD" && !(i != 8)) k = k + i;
  for (i = 3; i >= 1; i--) k += 1000 * i;
  g++;
  return k + g;
}
)", 126 + 8 + 6000 + 11},
    // By-reference parameters, constants, real loops, bitwise operators, string
    // comparison, else-if chains, and the two ways out of a function.
    {"varie", "PascalScript", R"(
const Base = 100;
procedure Scambia(var a, b: Integer);
var t: Integer;
begin
  t := a; a := b; b := t;
end;
function Segno(x: Integer): Integer;
begin
  if x < 0 then begin Result := -1; Exit; end;
  if x = 0 then Exit(0);
  Result := 1;
end;
function Calcola: Integer;
var x, y, k: Integer; r: Double; s: String;
begin
  x := 1; y := 2;
  Scambia(x, y);
  k := x * 10 + y;                        { 21 }
  r := 0;
  while r < 1 do r := r + 0.25;
  if r = 1.0 then k := k + Base;          { 121 }
  k := k + ((6 and 3) or (8 xor 1)) + (1 shl 4) + Trunc(-7 / 2) + (-7 div 2) + (-7 mod 2);
  s := 'abc';
  if (s < 'abd') and (s[2] = 'b') then k := k + Segno(-5) + Segno(0) * 50 + Segno(9) * 1000;
  Result := k;
end;
begin
end.
)", 121 + 11 + 16 - 3 - 3 - 1 + 999},
    {"varie", "BasicScript", R"(
Const Base = 100
Sub Scambia(ByRef a, ByRef b)
  Dim t
  t = a: a = b: b = t
End Sub
Function Segno(x)
  If x < 0 Then
    Segno = -1
    Exit Function
  ElseIf x = 0 Then
    return 0
  Else
    Segno = 1
  End If
End Function
Function Calcola
  Dim x, y, k, r, s
  x = 1: y = 2
  Scambia x, y
  k = x * 10 + y
  r = 0
  While r < 1
    r = r + 0.25
  Wend
  If r = 1.0 Then k = k + Base Else k = -1000
  k = k + ((6 And 3) Or (8 Xor 1)) + 16 + Fix(-7 / 2) + (-7 \ 2) + (-7 Mod 2)
  s = "abc"
  If s < "abd" And Mid(s, 2, 1) = "b" Then k = k + Segno(-5) + Segno(0) * 50 + Segno(9) * 1000
  Calcola = k
End Function
)", 121 + 11 + 16 - 3 - 3 - 1 + 999},
    {"varie", "JScript", R"(
var Base = 100;
function segno(x) {
  if (x < 0) return -1;
  else if (x == 0) return 0;
  return 1;
}
function calcola() {
  var x = 1, y = 2, t, k, r = 0, s = "abc";
  t = x; x = y; y = t;
  k = x * 10 + y;
  while (r < 1) r += 0.25;
  k = r == 1.0 ? k + Base : -1000;
  k = k + ((6 & 3) | (8 ^ 1)) + (1 << 4) + Trunc(-7 / 2) + Trunc(-7 / 2) + (-7 % 2);
  if (s < "abd" && s[1] == "b") k = k + segno(-5) + segno(0) * 50 + segno(9) * 1000;
  return k;
}
)", 121 + 11 + 16 - 3 - 3 - 1 + 999},
    // "ElseIf" and "Else If" chain the same way.
    {"altrimenti se", "BasicScript", R"(
Function Classe(x)
  If x < 0 Then
    Classe = 1
  Else If x = 0 Then
    Classe = 2
  ElseIf x < 10 Then
    Classe = 3
  Else If x < 100 Then
    Classe = 4
  Else
    Classe = 5
  End If
End Function
Function Calcola
  Calcola = Classe(-1) + Classe(0) * 10 + Classe(5) * 100 + Classe(50) * 1000 + Classe(500) * 10000
End Function
)", 1 + 20 + 300 + 4000 + 50000},
};

}  // namespace

TEST(ScriptLinguaggi, LoStessoProgrammaDaLoStessoValore) {
    for (const auto& c : Casi) {
        // Entries share their nome across syntaxes, so the trace needs both to tell which one
        // failed.
        SCOPED_TRACE(std::string(c.nome) + " " + c.sintassi);
        TScript s;
        // The syntax goes in before the source, and an unknown one would be reported here, not
        // later as a strange compile error.
        ASSERT_TRUE(s.ImpostaSintassi(c.sintassi));
        // Each raw string opens with a line break, so row 1 is empty and the first written line is
        // row 2 in an error position.
        s.ImpostaLinee(QString::fromUtf8(c.sorgente).split(u'\n'));
        // Has to come before Compila, which must already know J and sabato to accept the sources
        // that use them.
        RegistraOspite(s);
        ASSERT_TRUE(s.Compila()) << s.PosizioneErrore().toStdString() << " " << s.Errore().messaggio.toStdString();
        TValoreScript r;
        // No source spells the name in capitals, so the lookup must ignore case. Only this
        // function is called, yet "controllo" needs g to be 10 already: the statements outside the
        // functions must have run before it.
        ASSERT_TRUE(s.Chiama("CALCOLA", {}, r)) << s.PosizioneErrore().toStdString() << " "
                                                << s.Errore().messaggio.toStdString();
        // No case expects -999, so a value left unwritten cannot pass for a result.
        int64_t v = -999;
        // Goes through the conversion instead of reading the integer field, so the comparison does
        // not depend on which numeric type a syntax ends up with.
        ASSERT_TRUE(r.InIntero(v));
        EXPECT_EQ(v, c.atteso);
    }
}
