// Bytes as Base64 text, for handing a file to the host over the bridge.
export { bytesToBase64 } from '../../data/fileSave';
