# The list control and its parts: logic without a display.
korvanta_test_suite(test_ui_list_logic
    SOURCES ListRowsTest.cpp ListColoursTest.cpp ListSortTest.cpp HeaderGeometryTest.cpp
            SkinScrollBarLogicTest.cpp
    LIBS korvanta_ui)
