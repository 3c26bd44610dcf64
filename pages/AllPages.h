// Every page class of the program, registered at start. A unit of pages
// joins the program, the page tour and the page gallery by being called here.
#pragma once

void RegisterAllPages();
