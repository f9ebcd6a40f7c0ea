// The PDF harness page, built like the application's page.
import { shippedLikePage } from './shippedLikePage.mjs';

export default shippedLikePage(import.meta.dirname);
