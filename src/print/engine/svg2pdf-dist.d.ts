// The ES build of the SVG drawing library, imported by path because its package entry is a UMD
// file that Node cannot load as a module.
declare module 'svg2pdf.js/dist/svg2pdf.es.min.js' {
  export { svg2pdf } from 'svg2pdf.js';
}
