// The benchmark page, built like the application's page.
import { shippedLikePage } from '../../tests/e2e/pdf-export/shippedLikePage.mjs';

export default shippedLikePage(import.meta.dirname);
