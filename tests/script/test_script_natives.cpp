/*
 * Registers C++ lambdas under numbers in a VM's natives, runs programs that call them, and checks
 * what passes between the two. Arguments reach the lambda as a vector, and its result goes to the
 * variable named by ncall, or to slot 63 for a plain call. The tests pass in their own VM because
 * they read its slots, stack and natives after the run. Several lambdas capture locals by
 * reference, so those locals have to outlive the runs.
 */
#include <gtest/gtest.h>

#include "script_bytes.h"

using Script::Value;
using script_test::bytes;
using script_test::compileAndRun;

TEST(ScriptNatives, ArgumentsArriveInSourceOrderAndResultLandsInSlot63) {
    Script::VM vm;
    std::vector<Value> seen;
    vm.natives[5] = [&](std::vector<Value>& args) {
        // Takes a copy, because the vector belongs to the VM and can't be relied on once the call
        // is over.
        seen = args;
        return Value::fromString("r");
    };
    auto r = compileAndRun("let x = 9\ncall 5 1 \"two\" 3.5 x", vm);
    ASSERT_TRUE(r.ok) << r.error;
    // Stops here on a wrong count, since the lines below index up to seen[3].
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].type, Value::INT);
    EXPECT_EQ(seen[0].i, 1);
    EXPECT_EQ(seen[1].s, "two");
    EXPECT_EQ(seen[2].f, 3.5);
    EXPECT_EQ(seen[3].i, 9);
    EXPECT_EQ(vm.slots[63].s, "r");
}

TEST(ScriptNatives, NcallStoresIntoItsVariableAndNativeMayChangeItsVector) {
    Script::VM vm;
    vm.natives[7] = [](std::vector<Value>& args) {
        // Read before the clear below, which destroys both arguments. 10 - 30 gives -20, which
        // also shows that the arguments aren't swapped.
        int64_t d = args[0].i - args[1].i;
        args.clear();  // the vector is the VM's temporary
        args.resize(1000);
        return Value::fromInt(d);
    };
    auto r = compileAndRun("ncall r 7 10 30\nprint r\nprint r + 1", vm);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.output, "-20\n-19\n");
    // Neither the arguments nor the 1000 values the native made in its vector may end up on the
    // VM's stack.
    EXPECT_TRUE(vm.stack.empty());
}

TEST(ScriptNatives, MissingNativeYieldsZero) {
    Script::VM vm;
    vm.natives[1] = nullptr;  // an empty function counts as missing
    auto r = compileAndRun("let a = 5\ncall 99 a\nncall b 1\nprint b", vm);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.output, "0\n");
    // The call to the unregistered 99 still writes slot 63, as an integer 0. The 5 passed as its
    // argument must not be left there as a result.
    EXPECT_EQ(vm.slots[63].type, Value::INT);
    EXPECT_EQ(vm.slots[63].i, 0);
}

TEST(ScriptNatives, NativesSurviveRunsWhileEverythingElseStartsAfresh) {
    Script::VM vm;
    int calls = 0;
    vm.natives[3] = [&](std::vector<Value>&) { return Value::fromInt(++calls); };
    auto first = compileAndRun("let keep = 41\nncall n 3\nprint n\n1", vm);
    ASSERT_TRUE(first.ok);
    // The bare 1 at the end of the first program stays on the stack. It gives the second run
    // something to clear away.
    EXPECT_EQ(vm.stack.size(), 1u);
    auto second = compileAndRun("ncall n 3\nprint n\nprint keep", vm);
    ASSERT_TRUE(second.ok);
    // The native's counter lives in this test, so it goes on to 2, while keep is back to 0 because
    // the slots were reset.
    EXPECT_EQ(second.output, "2\n0\n");
    EXPECT_TRUE(vm.stack.empty());
    EXPECT_EQ(vm.natives.size(), 1u);
    EXPECT_EQ(vm.slots.size(), 64u);
}

TEST(ScriptNatives, CallWithTooFewValuesStillCallsTheNative) {
    Script::VM vm;
    std::vector<Value> seen;
    vm.natives[2] = [&](std::vector<Value>& a) {
        seen = a;
        return Value::fromInt(1);
    };
    // Pushes 8, then calls native 2 with a count of 3. Arguments are popped last one first, so the
    // 8 becomes the third and the two missing ones are 0. The native runs, and the run fails
    // afterwards.
    EXPECT_FALSE(vm.run(bytes("01 08000000 60 02 03")));
    EXPECT_EQ(vm.error, "stack underflow");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].i, 0);
    EXPECT_EQ(seen[1].i, 0);
    EXPECT_EQ(seen[2].i, 8);
}

TEST(ScriptNatives, OversizedStringResultStopsTheRun) {
    Script::VM vm;
    vm.natives[4] = [](std::vector<Value>&) { return Value::fromString(std::string(Script::MAX_STRING_BYTES + 1, 'z')); };
    auto r = compileAndRun("print 1\ncall 4\nprint 2", vm);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "string too long");
    EXPECT_EQ(r.output, "1\n");
}

TEST(ScriptNatives, IntegerArithmeticReadsTheIntFieldOfANativeString) {
    // A native may hand back a string whose i field is set; SUB reads that field.
    Script::VM vm;
    vm.natives[6] = [](std::vector<Value>&) {
        Value v = Value::fromString("x");
        v.i = 10;
        return v;
    };
    auto r = compileAndRun("ncall s 6\nprint s - 2\nprint s + 2", vm);
    ASSERT_TRUE(r.ok) << r.error;
    // The subtraction uses the number, 10 - 2 = 8, while the addition sees a string and joins the
    // texts "x" and "2".
    EXPECT_EQ(r.output, "8\nx2\n");
}

TEST(ScriptNatives, NativeRerunningItsOwnVMIsRefused) {
    Script::VM vm;
    // Starts as true, so the false expected below can only come from the refused inner run.
    bool nested = true;
    std::vector<uint8_t> inner = bytes("03 01 58 70");
    vm.natives[8] = [&](std::vector<Value>&) {
        nested = vm.run(inner);
        return Value::fromInt(5);
    };
    auto r = compileAndRun("print 1\nncall x 8\nprint x", vm);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(nested);
    // The refused run must leave the outer one untouched: its earlier output is still there, no X
    // was printed, and the native's 5 arrives as usual.
    EXPECT_EQ(r.output, "1\n5\n");
    // The VM serves the next run as usual.
    EXPECT_TRUE(vm.run(inner));
    EXPECT_EQ(vm.output, "X\n");
}
