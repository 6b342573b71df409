#pragma once

#define IDR_TEST_NOT_A_PICTURE 901
