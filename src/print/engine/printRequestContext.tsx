// The open project's print request slots, for the views and the toolbar that set them.
import { createContext, useContext, type ReactNode } from 'react';
import type { PrintRequests, SetPrintRequest } from './printRequestSlots';

export interface PrintRequestSlots {
  requests: PrintRequests;
  setPrintRequest: SetPrintRequest;
}

const PrintRequestContext = createContext<PrintRequestSlots | null>(null);

export function PrintRequestProvider({ value, children }: { value: PrintRequestSlots; children?: ReactNode }) {
  return <PrintRequestContext.Provider value={value}>{children}</PrintRequestContext.Provider>;
}

/** Null outside an open project (a view shown alone, as in tests, has no print host). */
export const usePrintRequestSlotsContext = (): PrintRequestSlots | null => useContext(PrintRequestContext);
